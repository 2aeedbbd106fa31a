/*
 * Creates the item controller and everything it shows: the blast and flyer templates, the two item
 * icons with their time sweeps, and the countdown text. The templates are registered once under
 * fixed paths and run their build functions later, whenever an object is made from them. The icons
 * go on the canvas that holds the HUD's character markers, and the countdown goes in the bar that
 * holds the pause button, so the HUD must be built first. The board supplies the game-over line.
 */
#include "game/scenes/ItemsBuilder.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/art/ItemArt.h"
#include "game/board/Board.h"
#include "game/board/DestroyEffect.h"
#include "game/items/ExplosionBurst.h"
#include "game/items/ItemController.h"
#include "game/items/KhunglongbayController.h"
#include "game/scenes/GamePlayParts.h"

namespace {

constexpr const char* kEffectBoomPath = "Prefabs/Effects/EffectBoom";
constexpr const char* kKhungLongBayPath = "Prefabs/Items/KhungLongBay";
constexpr const char* kPteranodonSkeleton = "pteranodon";

// The build function keeps its own copy of the settings, because it runs after this call has
// returned. The first registration stays in force: a later call with other settings gets the same
// template.
engine::Template& EffectBoomTemplate(const ItemSettings& settings) {
    if (engine::Template* known = engine::Resources::FindTemplate(kEffectBoomPath)) return *known;
    return engine::Resources::RegisterTemplate(kEffectBoomPath, [settings](engine::SceneObject& o) {
        o.AddComponent<engine::SpriteRenderer>(
            art::kBoom, engine::Vec2{settings.boomSize, settings.boomSize}, settings.boomOrder);
        o.AddComponent<ExplosionBurst>();
        o.AddComponent<DestroyEffect>();
    });
}

engine::Template& KhungLongBayTemplate(const ItemSettings& settings) {
    if (engine::Template* known = engine::Resources::FindTemplate(kKhungLongBayPath)) return *known;
    return engine::Resources::RegisterTemplate(kKhungLongBayPath, [settings](
                                                                      engine::SceneObject& object) {
        engine::World& world = object.GetWorld();
        world.CreateObject("Skeleton", &object)
            .AddComponent<engine::SkeletonAnimation>(kPteranodonSkeleton, settings.pteranodonOrder);
        // The carry point is a child of the flyer, so whatever hangs there follows its flight. The
        // controller is added after it because it needs the pointer.
        engine::SceneObject& carry = world.CreateObject("PosEgg", &object);
        carry.SetLocalPosition(settings.carryPoint);
        object.AddComponent<KhunglongbayController>()->mPosEgg = &carry;
    });
}

// An item icon with the dark sweep of its used time over it; hidden until its item starts.
engine::UiImage& ItemIcon(engine::UiRect& root, const char* name, const char* picture, float size,
                          engine::Weak<engine::UiImage>& mask) {
    engine::UiRect& rect = engine::CreateUiObject(root, name);
    rect.sizeDelta = {size, size};
    auto* icon = rect.Object().AddComponent<engine::UiImage>(picture);
    icon->raycastTarget = false;
    // The mask is a child stretched over the icon, so it takes the icon's size and is hidden along
    // with it.
    engine::UiRect& maskRect = engine::CreateUiObject(rect, "Mask");
    maskRect.Stretch();
    auto* sweep = maskRect.Object().AddComponent<engine::UiImage>(art::kIconMask);
    sweep->raycastTarget = false;
    sweep->fill = engine::UiFill::Radial360;
    // An amount of 0 draws no sweep; the controller reaches it through the weak reference filled
    // in below.
    sweep->fillAmount = 0;
    mask = sweep;
    rect.Object().SetActive(false);
    return *icon;
}

// Seconds to the next Pteranodon, or the time-trial clock, in the top bar just left of the
// pause button, which would hide it.
engine::UiText& CountDownText(engine::UiRect& pauseButton, const ItemSettings& settings) {
    // The text shares the button's parent, so both positions are measured from the right end of
    // the same bar.
    engine::UiRect& bar = *pauseButton.Object().Parent()->GetComponent<engine::UiRect>();
    engine::UiRect& rect = engine::CreateUiObject(bar, "TxtCountDown");
    rect.SetAnchors({1, 0}, {1, 1});
    // With the pivot on the right edge, the anchored position is where the text ends, and the
    // width extends to the left from there.
    rect.pivot = {1, 0.5f};
    rect.sizeDelta = {settings.countDownWidth, 0};
    // With the default sizes the button's centre is at -86.25 and it is 112.5 wide, so its left
    // edge is at -142.5. A gap of 16 then ends the text at -158.5, and a width of 220 starts it at
    // -378.5.
    const float buttonLeft =
        pauseButton.anchoredPosition.x - pauseButton.sizeDelta.x * pauseButton.pivot.x;
    rect.anchoredPosition = {buttonLeft - settings.countDownGap, 0};
    auto* text = rect.Object().AddComponent<engine::UiText>("", settings.countDownFontSize);
    text->font = engine::UiFonts::kBold;
    text->alignment = engine::UiAlign::MiddleRight;
    text->wrap = false;
    text->color = engine::Color::Rgb(0xfff1c4);
    text->outlineWidth = 3;
    text->outlineColor = engine::Color::Rgb(0x2a1a10);
    text->raycastTarget = false;
    return *text;
}

}  // namespace

ItemController& BuildItems(engine::World& world, const ItemSettings& settings, const HudParts& hud,
                           const Board& board) {
    // Pictures are registered only when an engine with a renderer is running; a headless world
    // goes without them and still gets its controller.
    if (engine::Engine::HasCurrent())
        art::RegisterItemArt(engine::Engine::Current().GetRenderer().GetTextures());
    auto* items = world.CreateObject("ItemController").AddComponent<ItemController>();
    items->mEffectBoom = &EffectBoomTemplate(settings);
    items->mKhungLongBay = &KhungLongBayTemplate(settings);
    items->mTimeSpawn = settings.mTimeSpawn;
    items->mDefaultDuration = settings.mDefaultDuration;
    items->mLayerItemEgg = settings.mLayerItemEgg;
    items->mLineGameOver = board.mLine_GameOver;
    items->mTxtTalkChar2 = hud.combo;
    // Ordered by multiplier: x2, x3, x4. The icon created below starts with the first.
    items->mSpritesIconPoint = {art::kIconX2, art::kIconX3, art::kIconX4};

    // The character marker is used only to find the canvas, so it must be set in `hud`.
    engine::UiRect& root = hud.posCharacter1->Canvas()->GetRect();
    items->mIconPoint =
        &ItemIcon(root, "IconPoint", art::kIconX2, settings.iconSize, items->mMaskIconPoint);
    items->mIconSight =
        &ItemIcon(root, "IconSight", art::kIconSight, settings.iconSize, items->mMaskIconSight);
    // A HUD without a pause button gets no countdown text, since the text is placed relative to
    // that button.
    if (hud.pauseButton) items->mTxtCountDown = &CountDownText(*hud.pauseButton, settings);
    return *items;
}
