/*
 * Builds a small playfield around a real aim line inside a headless harness. The constructor
 * registers the scene's builder, loads the scene and steps it once, so the components have started
 * before a caller drags or casts. The builder fills the shooter, rope and sight pointers that the
 * setters and accessors rely on; the scene owns those objects. The sight item is a local item set
 * registered with BoardItems for the sandbox's lifetime.
 */
#include "game/shooter/AimSandbox.h"

#include <tuple>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/board/BoardItems.h"
#include "game/board/EggLayers.h"
#include "game/flow/Global.h"
#include "game/flow/PoolManager.h"
#include "game/scenes/PlayfieldLayers.h"
#include "game/shooter/DrawLineSight.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/Rope.h"

namespace {

constexpr int kSceneIndex = 0;
// Matches DrawLineSight::kEggCastRadius, so the swept circle is as large as the eggs placed here.
constexpr float kEggRadius = 0.45f;
constexpr float kWallThickness = 2;
constexpr float kWallHeight = 60;
constexpr const char* kDotPath = "Prefabs/Sandbox/AimDot";

// The layer lets the sight's cast mask see the wall; the tag decides whether a path bounces off
// it. `size` is the full extent, centred on `centre`.
engine::SceneObject& Wall(engine::World& world, const char* name, const std::string& tag,
                          engine::Vec2 centre, engine::Vec2 size) {
    engine::SceneObject& wall = world.CreateObject(name);
    wall.SetTag(tag);
    wall.SetLayer(PlayfieldLayers::Wall);
    wall.SetLocalPosition(centre);
    wall.AddComponent<engine::BoxCollider2D>(size);
    return wall;
}

engine::SceneObject& Marker(engine::World& world, const char* name, engine::SceneObject* parent,
                            engine::Vec2 position) {
    engine::SceneObject& marker = world.CreateObject(name, parent);
    marker.SetLocalPosition(position);
    return marker;
}

}  // namespace

// Only the sight matters here; every other item stays off.
class AimSandbox::SightItem : public BoardItems {
  public:
    bool on = false;

    int Coefficient() const override { return 1; }
    bool IsUseItemMulPoint() const override { return false; }
    bool IsUseItemSight() const override { return on; }
    void SetStartCount(bool) override {}
    void UseItemMulPoints(int) override {}
    void ActiveItemSight() override { on = true; }
    void UseItemPushEggs() override {}
    void UseItemBoom() override {}
    void ShowEffectBoom(engine::SceneObject*, engine::Vec2) override {}
    void SetDeaciveItemEggColor() override {}
    float TimeModeTime() const override { return 0; }
};

AimSandbox::AimSandbox() : AimSandbox(Options{}) {}

AimSandbox::AimSandbox(Options options)
    : options_(options),
      harness_(std::make_unique<engine::testing::Harness>()),
      items_(std::make_unique<SightItem>()) {
    // The items and the game mode come before the scene loads, because the sight reads the mode
    // when it starts to decide whether character 2 is shown.
    BoardItems::Register(items_.get());
    Global::Instance()->GameData().SetGameMode(options.tutorial ? GameMode::Tutorial
                                                                : GameMode::Endless);
    harness_->Scenes().Register(
        {kSceneIndex, "Sandbox/Aim", [this](engine::World& world) { Build(world); }});
    harness_->LoadScene(kSceneIndex);
    harness_->Step();  // every part has started
}

AimSandbox::~AimSandbox() {
    // Members are destroyed in reverse order, so the items go before the harness; they must be
    // unregistered while they still exist.
    BoardItems::Unregister(items_.get());
}

void AimSandbox::Build(engine::World& world) {
    PlayfieldLayers::Configure(harness_->GetEngine().Physics());
    world.CreateObject("PoolManager").AddComponent<PoolManager>();
    // The shooter only tells the aim line whether the gesture may fire; it stays out of the way.
    engine::SceneObject& shooter = Marker(world, "Shooter", nullptr, {0, -40});
    shooter_ = shooter.AddComponent<PlayerController>();
    const float half = options_.halfWidth, t = kWallThickness;
    // Centres lie half a thickness outside the field: with halfWidth 5.4 and thickness 2 the right
    // wall is centred at 6.4, which puts its inner face at 5.4.
    Wall(world, "BoxLeft", "Wall", {-half - t / 2, 0}, {t, kWallHeight});
    Wall(world, "BoxRight", "Wall", {half + t / 2, 0}, {t, kWallHeight});
    // Its own tag ends a bouncing path here, where a side wall would reflect it.
    Wall(world, "BoxTop", EggTags::WallTop, {0, options_.topY + 0.5f}, {2 * half, 1});
    // The shooter must exist by now: the sight looks up PlayerController::Instance() when it
    // activates and subscribes to its touch events there.
    BuildSlingshot(world);
    if (options_.characters) BuildCharacters(world);
}

void AimSandbox::BuildSlingshot(engine::World& world) {
    engine::SceneObject& slingshot = Marker(world, "Slingshot", nullptr, options_.origin);
    rope_ = slingshot.AddComponent<Rope>();
    engine::SceneObject& holder = Marker(world, "EggHolder", &slingshot, {});
    rope_->mPosParentEggShoot = &holder;
    rope_->mPosLeft = &Marker(world, "TipLeft", &slingshot, {-0.64f, 0.2f});
    rope_->mPosRight = &Marker(world, "TipRight", &slingshot, {0.64f, 0.2f});
    // Each tuple holds the address of a rope field, so the loop fills the field itself. The ends
    // are children of the holder and move with it, while the tips and the hook stay with the
    // slingshot.
    for (auto [slot, name, x] : {std::tuple{&rope_->mRopeLeft, "RopeLeft", -0.45f},
                                 std::tuple{&rope_->mRopeRight, "RopeRight", 0.45f}}) {
        engine::SceneObject& end = Marker(world, name, &holder, {x, -0.32f});
        world.CreateObject("Picture", &end)
            .AddComponent<engine::SpriteRenderer>("", engine::Vec2{0.12f, 1});
        *slot = &end;
    }
    rope_->mHook = &Marker(world, "Hook", &slingshot, {0, 0.2f});

    engine::Template* dot = engine::Resources::FindTemplate(kDotPath);
    if (!dot)
        dot = &engine::Resources::RegisterTemplate(kDotPath, [](engine::SceneObject& object) {
            object.AddComponent<engine::SpriteRenderer>("", engine::Vec2{0.2f, 0.2f});
        });
    sight_ = Marker(world, "AimOrigin", &slingshot, {}).AddComponent<DrawLineSight>();
    sight_->mRope = rope_;
    // Set before the first step, since the sight's OnStart creates its dot pool from this
    // template.
    sight_->mBallRender = dot;
}

void AimSandbox::BuildCharacters(engine::World& world) {
    engine::SceneObject& thrower = Marker(world, "Character1", nullptr, {-2, -8});
    thrower.AddComponent<engine::SkeletonAnimation>("thrower");
    sight_->mCharacter1 = &thrower;
    // Without character 2 the sight queues the thrower's standing animation itself instead of
    // waiting for the throw event.
    if (!options_.companion) return;
    engine::SceneObject& second = Marker(world, "Character2", nullptr, {3, -8});
    second.AddComponent<engine::SkeletonAnimation>("character_1");
    sight_->mCharacter2 = &second;
}

void AimSandbox::SetSightItem(bool on) {
    // Read at the next prediction; a line already drawn stays as it is.
    items_->on = on;
}

void AimSandbox::SetReadyShoot(bool ready) {
    shooter_->mReadyShoot = ready;
}

// Leaves the physics transforms unsynced, so callers must sync before casting; AddGrid does so
// once for the whole grid.
engine::SceneObject& AimSandbox::PlaceEgg(engine::Vec2 position) {
    engine::SceneObject& egg = Marker(harness_->GetWorld(), "Egg", nullptr, position);
    egg.SetTag(EggTags::Egg);
    egg.SetLayer(EggLayers::Egg);
    egg.AddComponent<engine::CircleCollider2D>(kEggRadius);
    return egg;
}

engine::SceneObject& AimSandbox::AddEgg(engine::Vec2 position) {
    engine::SceneObject& egg = PlaceEgg(position);
    harness_->GetEngine().Physics().SyncTransforms();
    return egg;
}

void AimSandbox::AddGrid(int columns, int rows, float bottomY) {
    const float left = -options_.halfWidth + kEggRadius;
    // With halfWidth 5.4, row 0 starts at x -4.95 and steps by 0.9; row 1 starts at -4.5 with one
    // egg fewer. Rows 0.78 apart leave diagonal neighbours just touching.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns - row % 2; ++column)
            PlaceEgg({left + (2 * column + row % 2) * kEggRadius, bottomY + row * 0.78f});
    harness_->GetEngine().Physics().SyncTransforms();
}
