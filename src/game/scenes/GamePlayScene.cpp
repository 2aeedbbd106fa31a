/*
 * Assembles the play scene in one pass, passing what one step makes to the steps that need it. The
 * camera, game manager and playfield come first, then the egg templates, which the board and the
 * slingshot share. The HUD is built before the board because the board keeps pointers to its score
 * and combo texts. The playfield box exists before the board does, so its link to the board is
 * filled in afterwards. Items and popups are added last.
 */
#include "game/scenes/GamePlayScene.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/art/PlaceholderArt.h"
#include "game/board/Board.h"
#include "game/board/BoardSettings.h"
#include "game/board/CameraEffect.h"
#include "game/board/EggLayers.h"
#include "game/board/ScoreUI.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/screens/SetPosBoxBgr.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/ItemsBuilder.h"
#include "game/scenes/PlayfieldLayers.h"
#include "game/scenes/SpanViewWidth.h"
#include "game/ui/PopupUIBuilder.h"

namespace {

// Half-height of the view on screens at least as wide as 9:16.
constexpr float kCameraHalfHeight = 9.6f;
// Sorting orders of the playfield layers.
constexpr int kBackgroundOrder = -100;
constexpr int kWallOrder = -50;
constexpr int kLineOrder = -10;
// Character 1, the dinosaur at the slingshot, with its throw and its two events.
constexpr const char* kThrowerSkeleton = "thrower";
// Walls are thick enough that no shot can pass through in one step; their inner faces sit on
// the view's edges.
constexpr float kWallThickness = 2;
// A 9:16 view is 2 x 9.6 = 19.2 units high, so a wall centred on it reaches about 20 units past
// its top and bottom.
constexpr float kWallHeight = 60;

// Without a parent the object stands at the top level of the scene, as the background and the two
// lines do.
engine::SceneObject& MakeSprite(engine::World& world, const char* name, const char* texture,
                                engine::Vec2 size, int order, engine::SceneObject* parent) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.AddComponent<engine::SpriteRenderer>(texture, size, order);
    return object;
}

void BuildCamera(engine::World& world) {
    engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraHalfHeight;
    camera->backgroundColor = engine::Color::Rgb(0x1b2436);
    cameraObject.AddComponent<CameraController>()->camera = camera;
    cameraObject.AddComponent<CameraEffect>();
}

// A side wall: bouncy, frictionless, its collider outside the view.
engine::SceneObject& SideWall(engine::World& world, const char* name, engine::SceneObject& parent,
                              float outwards) {
    engine::SceneObject& wall =
        MakeSprite(world, name, art::kWall, {0.2f, 40}, kWallOrder, &parent);
    wall.SetTag("Wall");
    wall.SetLayer(PlayfieldLayers::Wall);
    // The offset moves the box outwards by half its thickness. For the left wall, outwards is -1,
    // so the box is centred at -1 and spans -2 to 0, which leaves its inner face on the wall
    // object's own x.
    auto* collider = wall.AddComponent<engine::BoxCollider2D>(
        engine::Vec2{kWallThickness, kWallHeight}, engine::Vec2{outwards * kWallThickness / 2, 0});
    collider->SetBounciness(1);
    collider->SetFriction(0);
    return wall;
}

SetPosBoxBgr& BuildPlayfield(engine::World& world) {
    engine::SceneObject& background =
        MakeSprite(world, "Background", art::kBackground, {9, 16}, kBackgroundOrder, nullptr);
    auto* box = background.AddComponent<SetPosBoxBgr>();
    engine::SceneObject& boxBgr = world.CreateObject("BoxBgr", &background);
    boxBgr.SetLayer(PlayfieldLayers::PlayArea);
    boxBgr.AddComponent<engine::BoxCollider2D>();
    engine::SceneObject& top = world.CreateObject("BoxTop", &background);
    top.SetTag(EggTags::WallTop);
    top.SetLayer(PlayfieldLayers::Wall);
    top.AddComponent<engine::SpriteRenderer>("", engine::Vec2{1, 1}, kWallOrder)->color =
        engine::Color::Rgb(0x3a3340);
    // Only friction is set here; the bounce given to the side walls is not. The tag also differs
    // from theirs, so a contact with the top can be told from one with a side.
    top.AddComponent<engine::BoxCollider2D>()->SetFriction(0);
    box->mBoxTop = &top;
    box->mBoxLeft = &SideWall(world, "BoxLeft", background, -1);
    box->mBoxRight = &SideWall(world, "BoxRight", background, 1);
    box->mBoxBgr = &boxBgr;
    return *box;
}

Board& BuildBoard(engine::World& world, const std::vector<engine::Template*>& eggs,
                  const HudParts& hud) {
    engine::SceneObject& object = world.CreateObject("Board");
    auto* board = object.AddComponent<Board>();
    // The settings are applied first, so the references assigned below stand whatever ApplyTo
    // writes.
    BoardSettings{}.ApplyTo(*board);
    board->mEggs = eggs;
    // The width of 10.8 is that of a 9:16 view: 19.2 x 9 / 16. This line also gets a component for
    // spanning the view, while the game over line below is made with its fixed width alone.
    engine::SceneObject& limitLine =
        MakeSprite(world, "LineLimit", art::kLimitLine, {10.8f, 0.06f}, kLineOrder, nullptr);
    limitLine.AddComponent<SpanViewWidth>();
    board->mLine_GioiHan = &limitLine;
    board->mLine_GameOver =
        &MakeSprite(world, "LineGameOver", art::kGameOverLine, {10.8f, 0.11f}, kLineOrder, nullptr);
    board->mScoreUI = hud.scoreUI;
    board->mTxtScore = hud.score;
    board->mTxtTalkChar2 = hud.combo;
    return *board;
}

}  // namespace

void BuildGamePlayScene(engine::World& world) {
    // Done before the first collider is created, so no wall or egg exists under an unconfigured
    // set of layers.
    PlayfieldLayers::Configure(engine::Engine::Current().Physics());
    BuildCamera(world);
    world.CreateObject("GameManager").AddComponent<GameManager>();
    SetPosBoxBgr& box = BuildPlayfield(world);
    const std::vector<engine::Template*> eggs = RegisterEggPrefabs();

    engine::SceneObject& characters = world.CreateObject("Characters");
    const CharacterSettings characterSettings;
    // Made ahead of the HUD and the slingshot, since both builders take this object by reference.
    engine::SceneObject& thrower = world.CreateObject("Character1", &characters);
    thrower.AddComponent<engine::SkeletonAnimation>(kThrowerSkeleton,
                                                    characterSettings.sortingOrder);
    const HudParts hud = BuildHud(world, HudSettings{}, characterSettings, characters, thrower);
    Board& board = BuildBoard(world, eggs, hud);
    box.mBoard = &board.Object();
    BuildShooter(world, ShooterSettings{}, eggs, hud, thrower);
    BuildItems(world, ItemSettings{}, hud, board);
    AddPopupUI(world);
}
