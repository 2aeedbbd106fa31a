/*
 * Builds the tutorial popup in code: a card that holds the characters, the item pictures and two
 * looping egg demonstrations, with a speech box and the buttons below it. The pictures lie on top
 * of one another in the card, and TutorialPopup picks which to show through the handles stored
 * here. The order in which BuildItems fills the popup's `items` is part of that contract, because
 * TutorialPopup reads them by index. Texts are created empty and filled in by the popup.
 */
#include <string>

#include "engine/animation/PartVisual.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/art/PlaceholderArt.h"
#include "game/collection/CharacterResource.h"
#include "game/ui/CollectionTemplates.h"
#include "game/ui/EggLoop.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/TutorialPopup.h"

namespace {

// In reference units from the screen's centre.
struct TutorialLayout {
    // The card spans 710 down to -110, exactly where the speech box begins. That box ends at -550,
    // and the buttons start 40 lower, at -590.
    engine::Vec2 card{940, 820};
    float cardY = 300;
    engine::Vec2 picture{420, 420};
    float pictureY = 110;
    float characterUnits = 210;  // canvas units per skeleton unit
    float pteranodonUnits = 150;
    engine::Vec2 detail{860, 230};
    float detailY = -250;
    engine::Vec2 itemPicture{260, 260};
    float itemPictureY = 170;
    engine::Vec2 itemLabel{840, 300};
    float itemLabelY = -170;
    engine::Vec2 loop{760, 560};
    float loopY = -60;
    float eggSize = 96;
    engine::Vec2 talk{1000, 440};
    float talkY = -330;
    float talkInset = 56;
    float talkFontSize = 44;
    float detailFontSize = 36;
    float buttonY = -660;
    engine::Vec2 button{420, 140};
    float buttonX = 250;
    float buttonFontSize = 48;
};

engine::UiText& DarkText(engine::UiRect& rect, float fontSize) {
    auto* text = rect.Object().AddComponent<engine::UiText>("", fontSize);
    text->color = PopupStyle::kOutlineColor;
    text->raycastTarget = false;
    return *text;
}

// Places a part on its parent's vertical centre line, so only the height is left to choose.
engine::UiRect& Part(engine::UiRect& parent, const char* name, engine::Vec2 size, float y) {
    engine::UiRect& rect = engine::CreateUiObject(parent, name);
    rect.sizeDelta = size;
    rect.anchoredPosition = {0, y};
    return rect;
}

// `units` sets the scale: at 210, a skeleton two units tall covers 420, the full height of the
// picture box; at 150 it covers 300.
engine::UiRect& Skeleton(engine::UiRect& parent, const char* name, const std::string& asset,
                         float units, const TutorialLayout& layout) {
    engine::UiRect& rect = Part(parent, name, layout.picture, layout.pictureY);
    rect.Object().AddComponent<engine::SkeletonAnimation>(asset, 0, engine::UiPartFactory(units));
    return rect;
}

// The three skeletons share one place and one detail text, since ShowCharacter shows them one at a
// time. No animation is set here; ShowCharacter starts it at the first showing.
void BuildCharacters(engine::UiRect& card, TutorialPopup& popup, const TutorialLayout& layout) {
    engine::UiRect& area = engine::CreateUiObject(card, "Character");
    area.Stretch();
    popup.mCharacter = &area;
    popup.dataAssetChar1 = &Skeleton(area, "Shooter", "thrower", layout.characterUnits, layout);
    // The loader's picture is taken from the character in use when the popup is built.
    const Character* loader = CharacterResource::Instance().CurrentCharacter();
    popup.dataAssetChar2 = &Skeleton(area, "Loader", loader ? loader->mSkeletonDataAsset : "",
                                     layout.characterUnits, layout);
    popup.dataAssetChar3 =
        &Skeleton(area, "Pteranodon", "pteranodon", layout.pteranodonUnits, layout);
    popup.mTextDetail =
        &DarkText(Part(area, "Detail", layout.detail, layout.detailY), layout.detailFontSize);
}

void BuildItems(engine::UiRect& card, TutorialPopup& popup, const TutorialLayout& layout) {
    engine::UiRect& table = engine::CreateUiObject(card, "Item");
    table.Stretch();
    popup.mItem = &table;
    struct Entry {
        const char* name;
        const char* picture;
        // A pointer to the popup's label handle, so that one loop can fill five different members.
        engine::Weak<engine::UiText> TutorialPopup::*label;
    };
    // Keep this order: ItemStep finds its picture by index in `items`, and GuidedStep takes index
    // 4 to be the character piece's egg.
    const Entry entries[] = {
        {"Sight", art::kBadgeSight, &TutorialPopup::txtItemSight},
        {"MultiScore", art::kBadgeX2, &TutorialPopup::txtItemMultiScore},
        {"Push", art::kBadgePush, &TutorialPopup::txtItemPush},
        {"Boom", art::kBomb, &TutorialPopup::txtItemBoom},
        {"CharPiece", art::kCharacterEgg, &TutorialPopup::txtCharPiece},
    };
    for (const Entry& entry : entries) {
        // Picture and label hang under one object, so showing or hiding `item` takes both along.
        // The items all fill the same area and would overlap if shown together.
        engine::UiRect& item = engine::CreateUiObject(table, entry.name);
        item.Stretch();
        engine::UiRect& picture = Part(item, "Picture", layout.itemPicture, layout.itemPictureY);
        auto* image = picture.Object().AddComponent<engine::UiImage>(entry.picture);
        image->preserveAspect = true;
        image->raycastTarget = false;
        popup.*entry.label = &DarkText(Part(item, "Label", layout.itemLabel, layout.itemLabelY),
                                       layout.detailFontSize);
        popup.items.emplace_back(&item);
    }
}

// One egg of a loop: its picture at `from`, with the colour slot's whole and broken shells.
EggLoop::Egg& AddEgg(EggLoop& loop, engine::UiRect& area, int slot, engine::Vec2 from,
                     const TutorialLayout& layout) {
    engine::UiRect& rect = engine::CreateUiObject(area, "Egg");
    rect.sizeDelta = {layout.eggSize, layout.eggSize};
    rect.anchoredPosition = from;
    auto* image = rect.Object().AddComponent<engine::UiImage>(art::EggTexture(slot));
    image->raycastTarget = false;
    // The reference points into loop.eggs, and adding another egg may move the elements, so
    // callers finish one egg before they add the next.
    EggLoop::Egg& egg = loop.eggs.emplace_back();
    egg.rect = &rect;
    egg.image = image;
    egg.whole = art::EggTexture(slot);
    // Start and end are the same until a caller changes `to`, so an egg stays in place by default.
    egg.from = egg.to = from;
    return egg;
}

// A shot joins two eggs of its colour and the three break.
engine::UiRect& EatEggLoop(engine::UiRect& card, const TutorialLayout& layout) {
    engine::UiRect& area = Part(card, "GifEatEgg", layout.loop, layout.loopY);
    auto* loop = area.Object().AddComponent<EggLoop>();
    loop->period = 1.8f;
    // Positions are counted in egg widths. The row has eggs at -144, -48, 48 and 144: the outer
    // two of another colour slot, the inner two waiting for the shot.
    const float s = layout.eggSize;
    for (const float x : {-1.5f, 1.5f}) AddEgg(*loop, area, 3, {x * s, s * 1.6f}, layout);
    const engine::Vec2 group[] = {{-0.5f * s, s * 1.6f}, {0.5f * s, s * 1.6f}};
    for (const engine::Vec2 at : group) {
        EggLoop::Egg& egg = AddEgg(*loop, area, 0, at, layout);
        egg.broken = art::BrokenEggTexture(0);
        egg.breakAt = 0.7f;
        egg.fadeStart = 0.7f;
        egg.fadeEnd = 1.1f;
    }
    EggLoop::Egg& shot = AddEgg(*loop, area, 0, {0, -s * 2.2f}, layout);
    // The shot stops 0.87 widths below the row and half a width from each inner egg, which is
    // about one width (96) from both centres, so it just touches them.
    shot.to = {0, s * 0.73f};
    shot.moveEnd = 0.6f;
    shot.broken = art::BrokenEggTexture(0);
    // The shot arrives at 0.6, and all three eggs break together at 0.7 and are gone by 1.1. The
    // rest of the 1.8 period is a pause before the loop starts over.
    shot.breakAt = 0.7f;
    shot.fadeStart = 0.7f;
    shot.fadeEnd = 1.1f;
    return area;
}

// The egg holding two others breaks, and the two fall away.
engine::UiRect& FallEggLoop(engine::UiRect& card, const TutorialLayout& layout) {
    engine::UiRect& area = Part(card, "GifFallEgg", layout.loop, layout.loopY);
    auto* loop = area.Object().AddComponent<EggLoop>();
    loop->period = 2.0f;
    const float s = layout.eggSize;
    // These three leave a gap at 0.5 widths, which the holder fills.
    for (const float x : {-1.5f, -0.5f, 1.5f}) AddEgg(*loop, area, 3, {x * s, s * 1.8f}, layout);
    EggLoop::Egg& holder = AddEgg(*loop, area, 2, {0.5f * s, s * 1.8f}, layout);
    holder.broken = art::BrokenEggTexture(2);
    holder.breakAt = 0.4f;
    holder.fadeStart = 0.4f;
    holder.fadeEnd = 0.7f;
    // Three eggs hang from the holder: two in the row below it and one beneath those two. The rows
    // are 0.87 widths apart, so neighbours touch.
    for (const engine::Vec2 at : {engine::Vec2{0, s * 0.93f}, engine::Vec2{s, s * 0.93f},
                                  engine::Vec2{0.5f * s, s * 0.06f}}) {
        EggLoop::Egg& egg = AddEgg(*loop, area, 0, at, layout);
        // Each falls 3.5 * 96 = 336 units. The fall starts at 0.5, just after the holder breaks at
        // 0.4, and the fade ends with the fall at 1.4.
        egg.to = at + engine::Vec2{0, -s * 3.5f};
        egg.moveStart = 0.5f;
        egg.moveEnd = 1.4f;
        egg.falls = true;
        egg.fadeStart = 1.1f;
        egg.fadeEnd = 1.4f;
    }
    return area;
}

// Close sits in the middle and would overlap both Skip and Next; this works because SetButtons
// never shows it together with them.
void BuildButtons(engine::UiRect& screen, TutorialPopup& popup, const TutorialLayout& layout) {
    const engine::Weak<TutorialPopup> self = &popup;
    const auto button = [&](const char* name, const PopupArt::BoxLook& look, float x,
                            void (TutorialPopup::*press)(), engine::Weak<engine::UiText>& caption,
                            engine::Weak<engine::UiButton>& handle) {
        engine::UiText& text = PopupStyle::Button(screen, name, look, {x, layout.buttonY},
                                                  layout.button, [self, press] {
                                                      if (self) (self.Get()->*press)();
                                                  });
        text.fontSize = layout.buttonFontSize;
        caption = &text;
        // The handle is taken from the caption's parent, which is the button object.
        handle = text.Object().Parent()->GetComponent<engine::UiButton>();
    };
    button("BtnSkip", PopupArt::kGreyButton, -layout.buttonX, &TutorialPopup::OnButtonSkip,
           popup.txtButtonSkip, popup.btnSkip);
    button("BtnNext", PopupArt::kGreenButton, layout.buttonX, &TutorialPopup::OnButtonNext,
           popup.txtButtonNext, popup.btnNext);
    // Hide is overloaded, as Panel's versions are brought in as well; the type of this pointer
    // picks the one without arguments, which is the delayed hide.
    void (TutorialPopup::*close)() = &TutorialPopup::Hide;
    button("BtnClose", PopupArt::kRedButton, 0, close, popup.txtButtonClose, popup.btnClose);
}

}  // namespace

void BuildTutorialPopup(engine::SceneObject& object) {
    const TutorialLayout layout;
    auto* popup = object.AddComponent<TutorialPopup>();
    engine::UiRect& screen = PopupStyle::Screen(object);

    engine::UiRect& table = engine::CreateUiObject(screen, "Table");
    table.Stretch();
    popup->mTable = &table;
    // The card and all its pictures hang under mTable, so they can be seen only while the table is
    // shown.
    engine::UiRect& card = Part(table, "Card", layout.card, layout.cardY);
    card.Object().AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kBody, layout.card));
    BuildCharacters(card, *popup, layout);
    BuildItems(card, *popup, layout);
    popup->mGifEatEgg = &EatEggLoop(card, layout);
    popup->mGifFallEgg = &FallEggLoop(card, layout);

    // The speech box and the buttons hang from the screen instead, so a step that hides the table
    // keeps its text and its buttons.
    engine::UiRect& talk = Part(screen, "Talk", layout.talk, layout.talkY);
    talk.Object().AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kCard, layout.talk));
    engine::UiRect& speech = engine::CreateUiObject(talk, "Text");
    speech.Stretch(layout.talkInset);
    popup->mTextTalk = &DarkText(speech, layout.talkFontSize);
    BuildButtons(screen, *popup, layout);
}

void RegisterTutorialTemplates() {
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/TutorialPopup/TutorialPopup",
                                        BuildTutorialPopup)
        .active = false;
}
