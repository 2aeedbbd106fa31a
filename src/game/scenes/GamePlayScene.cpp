#include "game/scenes/GamePlayScene.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/art/PlaceholderArt.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SetPosBoxBgr.h"

namespace {

// Half-height of the view on screens at least as wide as 9:16.
constexpr float kCameraHalfHeight = 9.6f;
// Sorting orders of the playfield layers.
constexpr int kBackgroundOrder = -100;
constexpr int kWallOrder = -50;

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
}

void BuildPlayfield(engine::World& world) {
    engine::SceneObject& background =
        MakeSprite(world, "Background", art::kBackground, {9, 16}, kBackgroundOrder, nullptr);
    auto* box = background.AddComponent<SetPosBoxBgr>();
    engine::SceneObject& boxBgr = world.CreateObject("BoxBgr", &background);
    engine::SceneObject& top = world.CreateObject("BoxTop", &background);
    top.SetTag("WallTop");
    engine::SceneObject& left = MakeSprite(world, "BoxLeft", art::kWall, {0.2f, 40}, kWallOrder, &background);
    engine::SceneObject& right = MakeSprite(world, "BoxRight", art::kWall, {0.2f, 40}, kWallOrder, &background);
    left.SetTag("Wall");
    right.SetTag("Wall");
    box->mBoxTop = &top;
    box->mBoxLeft = &left;
    box->mBoxRight = &right;
    box->mBoxBgr = &boxBgr;
}

}  // namespace

void BuildGamePlayScene(engine::World& world) {
    BuildCamera(world);
    world.CreateObject("GameManager").AddComponent<GameManager>();
    BuildPlayfield(world);
}
