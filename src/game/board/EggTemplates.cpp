/*
 * Registers one template per colour id, whose builder assembles the egg object: body, collider,
 * picture, optional colour mark, badge and finally the Egg component, which receives its template
 * values and links to the picture and badge. The builder holds its own copies of the id, pictures
 * and settings, so the caller's arguments need not outlive the registration. Collider, mark and
 * badge start switched off.
 */
#include "game/board/EggTemplates.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/board/ColourMark.h"
#include "game/board/Egg.h"
#include "game/board/EggLayers.h"

namespace {

// The unscaled egg: radius 0.45, picture 0.9 across; the egg scales both on creation.
constexpr float kRadius = 0.45f;
constexpr int kEggOrder = 10;
constexpr int kBadgeOrder = 11;
// The colour mark across the egg, as a share of the egg's diameter.
constexpr float kMarkSize = 0.5f;

void BuildEgg(engine::SceneObject& object, int id, const EggPictures& pictures,
              const EggSettings& settings) {
    engine::World& world = object.GetWorld();
    object.SetLayer(EggLayers::EggShoot);
    object.SetTag(EggTags::EggShoot);
    auto* body = object.AddComponent<engine::Rigidbody2D>();
    // With gravity scale 0 the egg does not drop while loaded, flying or fixed, until the scale is
    // raised.
    body->SetGravityScale(0);
    body->SetBullet(true);
    object.AddComponent<engine::CircleCollider2D>(kRadius)->SetEnabled(false);

    engine::SceneObject& image = world.CreateObject("Image", &object);
    image.AddComponent<engine::SpriteRenderer>(pictures.egg, engine::Vec2{2 * kRadius, 2 * kRadius},
                                               kEggOrder);
    if (!pictures.mark.empty()) {
        engine::SceneObject& mark = world.CreateObject("Mark", &image);
        // The mark is 2 * 0.5 * 0.45 = 0.45 across, half the picture's 0.9, and is drawn one order
        // above it.
        mark.AddComponent<engine::SpriteRenderer>(
            pictures.mark, engine::Vec2{2 * kMarkSize * kRadius, 2 * kMarkSize * kRadius},
            kEggOrder + 1);
        mark.SetActive(false);
        auto* aid = object.AddComponent<ColourMark>();
        aid->mMark = &mark;
        aid->mImage = &image;
    }
    engine::SceneObject& badge = world.CreateObject("Badge", &object);
    badge.AddComponent<engine::SpriteRenderer>("", engine::Vec2{kRadius, kRadius}, kBadgeOrder);
    badge.SetActive(false);

    // Added after the body and collider it needs. The template values are assigned afterwards, so
    // they still hold their defaults while AddComponent runs.
    auto* egg = object.AddComponent<Egg>();
    egg->id = id;
    egg->mSpriteEgg = pictures.egg;
    egg->mSpriteEggBreak = pictures.eggBreak;
    egg->mSprites = pictures.styles;
    egg->mMinTimeDurationVibrate = settings.mMinTimeDurationVibrate;
    egg->mMaxTimeDurationVibrate = settings.mMaxTimeDurationVibrate;
    egg->mImage_Egg = &image;
    egg->mBadge = &badge;
}

}  // namespace

std::string EggTemplatePath(int id) {
    return "Prefabs/Eggs/Egg" + std::to_string(id);
}

engine::Template& RegisterEggTemplate(int id, const EggPictures& pictures,
                                      const EggSettings& settings) {
    const std::string path = EggTemplatePath(id);
    // The first registration wins: for a known id the pictures and settings passed now are
    // ignored.
    if (engine::Template* known = engine::Resources::FindTemplate(path)) return *known;
    return engine::Resources::RegisterTemplate(
        path, [id, pictures, settings](engine::SceneObject& object) {
            BuildEgg(object, id, pictures, settings);
        });
}
