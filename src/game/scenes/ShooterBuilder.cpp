/*
 * Builds the slingshot and connects its parts: PlayerLoader, PlayerController and Rope sit on the
 * slingshot object, DrawLineSight on a child of it. The pouch, the rope ends and the loaded egg's
 * place are children of one holder, so moving the holder carries them along while the gun and the
 * rope tips stay put. BuildShooter needs a running engine for its textures and the HudParts from
 * BuildHud for the character anchors.
 */
#include "engine/engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/art/PlaceholderArt.h"
#include "game/art/ShooterArt.h"
#include "game/scenes/GamePlayParts.h"
#include "game/shooter/DrawLineSight.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"
#include "game/shooter/Rope.h"

namespace {

constexpr const char* kAimDotPath = "Prefabs/Shooter/AimDot";

// Drawing orders: the slingshot sits behind the loaded egg (10) and its badge (11); the hook
// cradles the egg from in front; the aim dots are above everything in the field, the
// characters' parts included.
constexpr int kNestOrder = 4;
constexpr int kGunOrder = 6;
constexpr int kRopeOrder = 7;
constexpr int kPouchOrder = 8;
constexpr int kHookOrder = 12;
constexpr int kDotOrder = 60;

// A little over a quarter of an egg across: 25 pixels on a 1080-pixel-wide phone, clear at arm's
// length with the dots 0.35 apart.
constexpr float kDotSize = 0.25f;
// The hook sits 0.2 above the holder; its picture hangs at the egg's lower half.
constexpr engine::Vec2 kHookAbove{0, 0.2f};
// Measured from the hook: with the hook 0.2 above the holder, the picture's middle lies 0.35 below
// the holder.
constexpr engine::Vec2 kHookPictureOffset{0, -0.55f};
constexpr engine::Vec2 kHookSize{0.9f, 0.45f};

// The position is relative to `parent`, so the sprite moves with it.
engine::SceneObject& Sprite(engine::World& world, const char* name, engine::SceneObject& parent,
                            const char* texture, engine::Vec2 size, int order,
                            engine::Vec2 position) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    object.AddComponent<engine::SpriteRenderer>(texture, size, order);
    object.SetLocalPosition(position);
    return object;
}

// An empty object that draws nothing; it gives other code a position to read or a parent to attach
// to.
engine::SceneObject& Marker(engine::World& world, const char* name, engine::SceneObject& parent,
                            engine::Vec2 position = {}) {
    engine::SceneObject& marker = world.CreateObject(name, &parent);
    marker.SetLocalPosition(position);
    return marker;
}

// A rope's end tied to the holder at `end`; the rope stretches its picture up to the tip.
engine::SceneObject& RopeEnd(engine::World& world, const char* name, engine::SceneObject& holder,
                             engine::Vec2 end, float width) {
    // The tied end and the picture are separate objects, so the picture can be stretched without
    // moving the knot. The picture is one unit tall, which makes its vertical scale equal to its
    // length: a scale of 2.5 draws 2.5 units of rope.
    engine::SceneObject& rope = Marker(world, name, holder, end);
    Sprite(world, "Picture", rope, art::kRope, {width, 1}, kRopeOrder, {});
    return rope;
}

engine::Template& AimDotTemplate() {
    // A rebuilt scene finds the template under its path and reuses it.
    if (engine::Template* known = engine::Resources::FindTemplate(kAimDotPath)) return *known;
    return engine::Resources::RegisterTemplate(kAimDotPath, [](engine::SceneObject& object) {
        object.AddComponent<engine::SpriteRenderer>(art::kAimDot, engine::Vec2{kDotSize, kDotSize},
                                                    kDotOrder);
    });
}

// The tips hang on the slingshot and the ends on the holder, so the distance between them changes
// as the holder moves. The holder must already be in its place, since the hook's starting position
// is worked out from it here, once.
Rope& BuildRope(engine::World& world, const ShooterSettings& settings,
                engine::SceneObject& slingshot, engine::SceneObject& holder) {
    auto* rope = slingshot.AddComponent<Rope>();
    // Ties the ropes just inside the pouch's sides: a pouch 1 wide has its sides 0.5 from the
    // middle and the ropes at 0.45.
    const engine::Vec2 pouchSide{settings.pouchSize.x * 0.45f, 0};
    rope->mPosLeft = &Marker(world, "TipLeft", slingshot, settings.leftTip);
    rope->mPosRight = &Marker(world, "TipRight", slingshot, settings.rightTip);
    rope->mRopeLeft =
        &RopeEnd(world, "RopeLeft", holder, settings.pouchPosition - pouchSide, settings.bandWidth);
    rope->mRopeRight = &RopeEnd(world, "RopeRight", holder, settings.pouchPosition + pouchSide,
                                settings.bandWidth);
    rope->mPosParentEggShoot = &holder;
    engine::SceneObject& hook =
        Marker(world, "Hook", slingshot, holder.LocalPosition() + kHookAbove);
    Sprite(world, "Picture", hook, art::kHook, kHookSize, kHookOrder, kHookPictureOffset);
    rope->mHook = &hook;
    return *rope;
}

}  // namespace

void BuildShooter(engine::World& world, const ShooterSettings& settings,
                  const std::vector<engine::Template*>& eggs, const HudParts& hud,
                  engine::SceneObject& thrower) {
    // The sprites below refer to their pictures by name, so the pictures are registered first.
    art::RegisterShooterArt(engine::Engine::Current().GetRenderer().GetTextures());
    engine::SceneObject& slingshot = world.CreateObject("Slingshot");
    auto* loader = slingshot.AddComponent<PlayerLoader>();
    auto* shooter = slingshot.AddComponent<PlayerController>();
    shooter->speed = settings.speed;

    engine::SceneObject& gun = Sprite(world, "Gun", slingshot, art::kSlingshot, settings.gunSize,
                                      kGunOrder, settings.gunPosition);
    shooter->mGun = &gun;

    engine::SceneObject& holder = world.CreateObject("EggHolder", &slingshot);
    Sprite(world, "Pouch", holder, art::kPouch, settings.pouchSize, kPouchOrder,
           settings.pouchPosition);
    Rope& rope = BuildRope(world, settings, slingshot, holder);
    // The waiting egg's place and its nest share this parent, apart from the holder, so pulling
    // the holder leaves them still.
    engine::SceneObject& next = Marker(world, "NextEggs", slingshot, settings.nextEggPosition);
    Sprite(world, "Nest", next, art::kNest, settings.nestSize, kNestOrder, settings.nestOffset);

    loader->mEgg = eggs;
    loader->mEggShootPos = &Marker(world, "EggShootPos", holder);
    loader->mEggShootNextPos = &Marker(world, "EggShootNextPos", next);
    loader->mParentEggShoot = &holder;
    loader->mParentEggShootNext = &next;

    engine::SceneObject& aim = world.CreateObject("AimOrigin", &slingshot);
    auto* sight = aim.AddComponent<DrawLineSight>();
    // The sight gets the very Rope that BuildRope filled in, so the rope has to be built before
    // it.
    sight->mRope = &rope;
    sight->mBallRender = &AimDotTemplate();
    sight->mPosCharacter1 = hud.posCharacter1;
    sight->mPosCharacter2 = hud.posCharacter2;
    sight->mCharacter1 = &thrower;
}
