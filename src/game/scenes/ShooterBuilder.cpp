#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/art/PlaceholderArt.h"
#include "game/scenes/GamePlayParts.h"
#include "game/shooter/DrawLineSight.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

namespace {

// Drawing orders: everything of the slingshot sits behind the loaded egg (10).
constexpr int kNestOrder = 4;
constexpr int kGunOrder = 6;
constexpr int kBandOrder = 7;
constexpr int kPouchOrder = 8;

engine::SceneObject& Sprite(engine::World& world, const char* name, engine::SceneObject& parent,
                            const char* texture, engine::Vec2 size, int order,
                            engine::Vec2 position) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    object.AddComponent<engine::SpriteRenderer>(texture, size, order);
    object.SetLocalPosition(position);
    return object;
}

// A strip of band from a fork tip down to the pouch.
void Band(engine::World& world, const char* name, engine::SceneObject& parent, engine::Vec2 tip,
          engine::Vec2 end, float width) {
    const engine::Vec2 span = end - tip;
    engine::SceneObject& band = Sprite(world, name, parent, art::kBand, {width, span.Length()},
                                       kBandOrder, (tip + end) * 0.5f);
    band.SetLocalRotation(std::atan2(span.y, span.x) * engine::kRadToDeg - 90);
}

engine::SceneObject& Marker(engine::World& world, const char* name, engine::SceneObject& parent) {
    return world.CreateObject(name, &parent);
}

}  // namespace

void BuildShooter(engine::World& world, const ShooterSettings& settings,
                  const std::vector<engine::Template*>& eggs, const HudParts& hud,
                  engine::SceneObject& thrower) {
    engine::SceneObject& slingshot = world.CreateObject("Slingshot");
    auto* loader = slingshot.AddComponent<PlayerLoader>();
    auto* shooter = slingshot.AddComponent<PlayerController>();
    shooter->speed = settings.speed;

    engine::SceneObject& gun = Sprite(world, "Gun", slingshot, art::kSlingshot, settings.gunSize,
                                      kGunOrder, settings.gunPosition);
    shooter->mGun = &gun;
    const engine::Vec2 pouchSide{settings.pouchSize.x * 0.45f, 0};
    Band(world, "BandLeft", slingshot, settings.leftTip, settings.pouchPosition - pouchSide,
         settings.bandWidth);
    Band(world, "BandRight", slingshot, settings.rightTip, settings.pouchPosition + pouchSide,
         settings.bandWidth);

    engine::SceneObject& holder = world.CreateObject("EggHolder", &slingshot);
    Sprite(world, "Pouch", holder, art::kPouch, settings.pouchSize, kPouchOrder,
           settings.pouchPosition);
    engine::SceneObject& next = world.CreateObject("NextEggs", &slingshot);
    next.SetLocalPosition(settings.nextEggPosition);
    Sprite(world, "Nest", next, art::kNest, settings.nestSize, kNestOrder, settings.nestOffset);

    loader->mEgg = eggs;
    loader->mEggShootPos = &Marker(world, "EggShootPos", holder);
    loader->mEggShootNextPos = &Marker(world, "EggShootNextPos", next);
    loader->mParentEggShoot = &holder;
    loader->mParentEggShootNext = &next;

    engine::SceneObject& aim = world.CreateObject("AimOrigin", &slingshot);
    auto* sight = aim.AddComponent<DrawLineSight>();
    sight->mEggHolder = &holder;
    sight->mPosCharacter1 = hud.posCharacter1;
    sight->mPosCharacter2 = hud.posCharacter2;
    sight->mCharacter1 = &thrower;
}
