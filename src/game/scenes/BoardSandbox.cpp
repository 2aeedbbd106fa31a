/*
 * Runs the real board code in a small hand-built scene, so that one landing at a time can be set
 * up and its result read. The constructor loads the scene through the harness, which calls Build,
 * and then starts the game. Lay puts eggs on the board, LandAgainstEgg or TouchWallTop makes a
 * shot and lands it by a direct call, and Report compares the board before and after. Eggs that
 * left the board gather in offBoard_ until ClearOffBoard recycles them, so it belongs between
 * landings in a long run.
 */
#include "game/scenes/BoardSandbox.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/board/Board.h"
#include "game/board/BoardSettings.h"
#include "game/board/Egg.h"
#include "game/board/EggLayers.h"
#include "game/board/EggTemplates.h"
#include "game/board/ScoreUI.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/flow/PoolManager.h"
#include "game/items/ItemController.h"
#include "game/save/PrefData.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"
#include "game/sound/SoundManagerBuilder.h"
#include "game/ui/TextTalk.h"

namespace {

constexpr int kColourCount = 9;
constexpr int kSceneIndex = 0;
constexpr float kCameraHalfHeight = 9.6f;
constexpr int kStylePictureCount = 7;

// Registers the template anew on each call with empty picture names, so eggs need no image files.
// Ids outside 1 to 9 throw before anything is registered.
engine::Template* EggTemplate(int id) {
    if (id < 1 || id > kColourCount)
        throw std::out_of_range("colour id " + std::to_string(id) + " is not 1..9");
    return &RegisterEggTemplate(id, {"", "", std::vector<std::string>(kStylePictureCount)});
}

engine::Template* ScoreTextTemplate() {
    return &engine::Resources::RegisterTemplate("Prefabs/UI/Sandbox/ScoreText",
                                                [](engine::SceneObject& object) {
                                                    object.AddComponent<engine::UiRect>();
                                                    object.AddComponent<engine::UiText>("", 40);
                                                });
}

engine::UiText& AddText(engine::UiRect& parent, const char* name) {
    return *engine::CreateUiObject(parent, name).Object().AddComponent<engine::UiText>("", 40);
}

// Lower rows come first, then lower columns: (5, 0) stands before (0, 1). Reports and cell lists
// use this order, so they do not depend on how the board's map is iterated.
bool ByRowThenColumn(const Node& a, const Node& b) {
    return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
}

}  // namespace

BoardSandbox::BoardSandbox() : BoardSandbox(Options{}) {}

BoardSandbox::BoardSandbox(Options options)
    : harness_(std::make_unique<engine::testing::Harness>(options.screen)) {
    // The scene builder captures this, so the sandbox must stay at the same address while the
    // harness can load the scene. The options are copied into it.
    harness_->Scenes().Register({kSceneIndex, "Sandbox/Board",
                                 [this, options](engine::World& world) { Build(world, options); }});
    harness_->LoadScene(kSceneIndex);
    // Global and GameManager are made in Build, so the scene has to be loaded first; mode and
    // level must be set before StartGame runs.
    Global::Instance()->GameData().SetGameMode(options.mode);
    PrefData::SetLevelMode(options.level);
    GameManager::Instance()->StartGame();
}

void BoardSandbox::Build(engine::World& world, const Options& options) {
    auto& cameraObject = world.CreateObject("Main Camera");
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraHalfHeight;
    cameraObject.AddComponent<CameraController>()->camera = camera;
    world.CreateObject("Global").AddComponent<Global>();
    world.CreateObject("PoolManager").AddComponent<PoolManager>();
    world.CreateObject("GameManager").AddComponent<GameManager>();
    AddSoundManager(world);

    engine::UiCanvas& canvas = engine::CreateCanvas(world, "Canvas");
    score_ = &AddText(canvas.GetRect(), "Score");
    talk_ = &AddText(canvas.GetRect(), "Talk");
    talkBubble_ = talk_->Object().AddComponent<TextTalk>();
    talkBubble_->mTxt = talk_;
    auto* scoreUI = world.CreateObject("ScoreUI", &canvas.Object()).AddComponent<ScoreUI>();
    scoreUI->textScore = ScoreTextTemplate();
    scoreUI->txtParent = &canvas.Object();

    auto& board = *world.CreateObject("Board").AddComponent<Board>();
    BoardSettings{}.ApplyTo(board);
    // Templates are added in id order, and before the shooter's loader copies the list further
    // down.
    for (int id = 1; id <= kColourCount; ++id) board.mEggs.push_back(EggTemplate(id));
    board.mLine_GioiHan = &world.CreateObject("LineLimit");
    board.mLine_GameOver = &world.CreateObject("LineGameOver");
    board.mLine_GameOver->AddComponent<engine::SpriteRenderer>();
    board.mTxtScore = score_;
    board.mTxtTalkChar2 = talkBubble_;
    board.mScoreUI = scoreUI;
    board_ = &board;

    // Without this option items_ is not set here; SetItems then throws and SettleItems does
    // nothing.
    if (options.items) items_ = world.CreateObject("ItemController").AddComponent<ItemController>();
    if (!options.shooter) return;
    engine::SceneObject& slingshot = world.CreateObject("Shooter");
    slingshot.SetLocalPosition({0, -20});  // well away from the grid
    slingshot.AddComponent<PlayerLoader>()->mEgg = board.mEggs;
    shooter_ = slingshot.AddComponent<PlayerController>();
}

BoardSandbox::~BoardSandbox() = default;

// Replaces the whole board. The old eggs are recycled before the map is cleared, since the map is
// what leads to them.
void BoardSandbox::Lay(const std::vector<SandboxCell>& cells, bool isUpdateMap,
                       std::optional<int> rows) {
    Board& board = *board_;
    for (const auto& [cell, egg] : board.dictionNode) Recycle(&egg->Object());
    board.dictionNode.clear();
    board.newRowEgg = false;
    // Set before any egg is placed, because Place asks the board which rows are shifted.
    board.isUpdateMap = isUpdateMap;
    // Starts at -1 so that an empty list gives 0 rows. Cells in rows 0 to 3 give top 3 and ROWS 4,
    // unless the caller passes a row count.
    int top = -1;
    for (const SandboxCell& cell : cells) {
        Place(cell);
        top = std::max(top, cell.cell.Y);
    }
    board.ROWS = rows.value_or(top + 1);
    // These run last, once the eggs and ROWS are in place.
    board.MaxRow();
    board.MaxCol();
    board.GetRowMin();
}

Egg& BoardSandbox::Place(const SandboxCell& cell) {
    Board& board = *board_;
    // Checked before an egg is made, so a duplicate cell leaves no stray object behind.
    if (board.dictionNode.contains(cell.cell))
        throw std::invalid_argument("cell (" + std::to_string(cell.cell.X) + ", " +
                                    std::to_string(cell.cell.Y) + ") is given twice");
    // A shift given with the cell wins over the board's own answer for that row, and it also
    // decides the x position below.
    const bool shifted = cell.alt.value_or(board.IsRowShifted(cell.cell.Y));
    const engine::Vec2 position{board.ColumnX(cell.cell.X, shifted),
                                cell.cell.Y * board.sizeYBubble};
    Egg* egg = board.PutEgg(EggTemplate(cell.id), cell.cell, shifted, position);
    if (!egg) throw std::runtime_error("egg template makes no egg");
    // A styled egg gets the normal egg layer and tag after its style is set, so these hold
    // whatever the style. Plain eggs keep what PutEgg gave them.
    if (cell.style != EggStyle::None) {
        egg->SetEggStyle(cell.style);
        egg->Object().SetLayer(EggLayers::Egg);
        egg->Object().SetTag(EggTags::Egg);
    }
    return *egg;
}

// The position is in the board's own coordinates, as the egg is spawned as a child of the board.
Egg& BoardSandbox::MakeShot(int id, EggStyle style, engine::Vec2 position) {
    engine::SceneObject* object = Spawn(EggTemplate(id), &board_->Object(), position);
    Egg* egg = object ? object->GetComponent<Egg>() : nullptr;
    if (!egg) throw std::runtime_error("egg template makes no egg");
    // Reset comes first, so that the style and the upward force are applied on top of a fresh
    // state.
    egg->Reset();
    egg->SetEggStyle(style);
    egg->AddForce({0, 1});
    return *egg;
}

LandingReport BoardSandbox::LandAgainstEgg(Node touched, engine::Vec2 contact, int id,
                                           EggStyle style) {
    // The target is looked up before the shot is made, so a wrong cell throws without leaving a
    // shot in the scene.
    Egg* target = board_->EggAt(touched);
    if (!target)
        throw std::invalid_argument("no egg at (" + std::to_string(touched.X) + ", " +
                                    std::to_string(touched.Y) + ")");
    Egg& shot = MakeShot(id, style, contact);
    // The same contact is used twice: in board coordinates to place the shot, and turned into
    // world coordinates for the landing call.
    const engine::Vec2 hit = board_->Object().TransformPoint(contact);
    return Report(shot, [&] { shot.LandOnEgg(*target, hit); });
}

LandingReport BoardSandbox::TouchWallTop(engine::Vec2 contact, int id, EggStyle style) {
    Egg& shot = MakeShot(id, style, contact);
    const engine::Vec2 hit = board_->Object().TransformPoint(contact);
    return Report(shot, [&] { shot.TouchWallTop(hit); });
}

// Takes a snapshot, runs the landing and works out the report from the differences. The landing is
// passed in as a callable, so egg and wall contacts share this code.
template <typename Land>
LandingReport BoardSandbox::Report(Egg& shot, Land&& land) {
    Board& board = *board_;
    struct Before {
        Egg* egg;
        Node cell;
        EggStyle style;
    };
    // The map loses eggs during the landing, so pointer, cell and style are copied first; the
    // style reported is the one the egg had before it broke.
    std::vector<Before> before;
    before.reserve(board.dictionNode.size());
    for (const auto& [cell, egg] : board.dictionNode) before.push_back({egg, cell, egg->mEggStyle});
    const bool parityBefore = board.isUpdateMap;
    const bool pushBefore = board.isPushMap;
    const EggStyle shotStyle = shot.mEggStyle;
    const int scoreBefore = board.mScore;

    land();

    LandingReport report;
    report.renumbered = board.isUpdateMap != parityBefore;
    // Cells are reported in the numbering after the landing: a renumbering raised every row.
    const int raised = report.renumbered ? 1 : 0;
    struct Broken {
        Node cell;
        EggStyle style;
    };
    std::vector<Broken> broken;
    const auto sortOut = [&](Egg& egg, Node cell, EggStyle style) {
        // An egg still found at its cell has stayed and is not reported. A shot without a cell is
        // left to the branch further down, so it enters offBoard_ once.
        if (cell == Node::NoCell() || board.EggAt(cell) == &egg) return;
        // For an egg that has gone, the tag tells how it left: Untagged means broken, any other
        // tag means fallen.
        if (egg.Object().CompareTag(EggTags::Untagged))
            broken.push_back({cell, style});
        else
            report.fallen.push_back(cell);
        offBoard_.push_back(&egg);
    };
    // After a renumbering an egg from (2, 3) is looked for at (2, 4); without the added row, eggs
    // that stayed would seem gone.
    for (const Before& b : before) sortOut(*b.egg, {b.cell.X, b.cell.Y + raised}, b.style);
    report.cell = shot.landedCell;
    // landedCell is already in the new numbering, so no row is added here.
    sortOut(shot, shot.landedCell, shotStyle);
    if (shot.landedCell == Node::NoCell()) {
        // A shot left flying (the top wall in Tutorial) flies on in the game, which the sandbox,
        // running no frames, never does: left in the scene, every later shot would touch it.
        if (shot.Object().ActiveSelf() && !shot.isFallDown) Recycle(&shot.Object());
        offBoard_.push_back(&shot);
    }
    // Sorted before the items are picked, so report.items follows the order of report.broken.
    std::sort(broken.begin(), broken.end(),
              [](const Broken& a, const Broken& b) { return ByRowThenColumn(a.cell, b.cell); });
    for (const Broken& b : broken) {
        report.broken.push_back(b.cell);
        // Plain and Charater eggs are no items; they appear among the broken cells only.
        if (b.style != EggStyle::None && b.style != EggStyle::Charater)
            report.items.push_back(b.style);
    }
    std::sort(report.fallen.begin(), report.fallen.end(), ByRowThenColumn);
    // True only when this landing raised the flag. A push already pending from before is not
    // reported again.
    report.push = board.isPushMap && !pushBefore;
    // A score going from 120 to 150 gives points 30 and score 150.
    report.points = board.mScore - scoreBefore;
    report.score = board.mScore;
    report.combo = board.mCombo;
    return report;
}

void BoardSandbox::SetItems(int coefficient, bool sight) {
    if (!items_) throw std::logic_error("the sandbox was made without items");
    // A coefficient of 3 switches the multiplier on with 3; 1, 0 or a negative value switches it
    // off and stores 1.
    items_->SetIsUseItemMulPoint(coefficient > 1);
    items_->SetCoefficient(coefficient > 1 ? coefficient : 1);
    items_->SetIsUseItemSight(sight);
}

void BoardSandbox::SettleItems() {
    if (!items_) return;
    items_->StopAllSequences();
    // Left set, the flag would make the next Report see an old push and give push as false.
    board_->isPushMap = false;
}

void BoardSandbox::ClearOffBoard() {
    // Only eggs still breaking or falling: the pool may have handed the others out again.
    for (Egg* egg : offBoard_)
        if (egg->Object().ActiveSelf() && egg->isFallDown) Recycle(&egg->Object());
    // Emptied in full, including eggs that were skipped, so no later call looks at these pointers
    // again.
    offBoard_.clear();
    // A physics step of no time, as the game's next frame would run: Box2D forgets the bodies
    // made and removed meanwhile, so its buffers do not grow from landing to landing.
    if (engine::Physics2D* physics = engine::Physics2D::Current()) physics->Step(0);
}

// Each cell carries its own shift, so the list can go back to Lay and rebuild the layout without
// asking the board which rows are shifted.
std::vector<SandboxCell> BoardSandbox::Cells() const {
    std::vector<SandboxCell> cells;
    for (const auto& [cell, egg] : board_->dictionNode)
        cells.push_back({cell, egg->id, egg->mEggStyle, egg->isRow_Alternate});
    std::sort(cells.begin(), cells.end(), [](const SandboxCell& a, const SandboxCell& b) {
        return ByRowThenColumn(a.cell, b.cell);
    });
    return cells;
}
