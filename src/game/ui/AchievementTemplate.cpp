/*
 * Builds the achievement popup and its row in code and registers both as templates. The builders
 * create the UI objects and store them in the fields of AchievementPopup and AchievementDataItem,
 * which later fill in texts, pictures and visibility. The popup refers to the row template, from
 * which Init spawns one row per goal. Button handlers hold their component weakly and do nothing
 * once it is gone.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/collection/CharacterPieces.h"
#include "game/collection/CharacterResource.h"
#include "game/ui/AchievementDataItem.h"
#include "game/ui/AchievementPopup.h"
#include "game/ui/CollectionTemplates.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/ScaleUIEff.h"

namespace {

// Lookup and registration share this path; if they differed, RowTemplate would register the row
// again on each call.
constexpr const char* kRowPath = "Prefabs/UI/Achievement/AchievementDataItem";

// Sizes and positions of the popup. The card spans 600 around `rewardY` 150, so it ends at -150;
// the caption starts at -205 and the name at -330, and the three do not overlap. The picture
// leaves 40 units of card on each side.
struct AchievementLayout {
    engine::Vec2 body{1000, 1600};
    engine::Vec2 list{940, 1380};
    float listY = -55;
    // The reward a claim pays, over the whole popup.
    float rewardY = 150;
    engine::Vec2 rewardGlow{900, 900};
    engine::Vec2 rewardCard{600, 600};
    engine::Vec2 rewardPicture{520, 520};
    float rewardCaptionY = -260;
    engine::Vec2 rewardCaption{900, 110};
    float rewardCaptionFontSize = 72;
    float rewardNameY = -370;
    engine::Vec2 rewardName{900, 80};
    float rewardNameFontSize = 50;
};

// One row, in units from its centre. The right column (reward picture, claim button) keeps
// clear of the row's border.
struct RowLayout {
    // The row reaches 460 to each side and 115 up and down. Name and bar end at x = 220, and the
    // right column runs from 235 to 425.
    engine::Vec2 size{920, 230};
    engine::Vec2 name{660, 96};
    engine::Vec2 nameAt{-110, 52};
    float nameFontSize = 36;
    engine::Vec2 bar{660, 64};
    engine::Vec2 barAt{-110, -45};
    float barInset = 6;
    float progressFontSize = 38;
    // Raised by `kIconRaise` (40), the icon spans -16 to 96, just above the button's top at -24
    // and still inside the row. A change to either height, to the button's place or to the raise
    // must keep that gap.
    engine::Vec2 icon{190, 112};
    float iconX = 330;
    engine::Vec2 button{190, 72};
    engine::Vec2 buttonAt{330, -60};
    float buttonFontSize = 40;
};

// The room inside the frame: 660 x 64 less 6 on each side gives 648 x 52. It must match the inset
// used to stretch the fill, because the bar pictures are made for this size.
engine::Vec2 FillSize(const RowLayout& layout) {
    return {layout.bar.x - 2 * layout.barInset, layout.bar.y - 2 * layout.barInset};
}

void BuildBar(engine::UiRect& row, AchievementDataItem& item, const RowLayout& layout) {
    engine::UiRect& frame = engine::CreateUiObject(row, "Bar");
    frame.sizeDelta = layout.bar;
    frame.anchoredPosition = layout.barAt;
    frame.Object().AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kGreyButton, layout.bar));
    engine::UiRect& fill = engine::CreateUiObject(frame, "Process");
    fill.Stretch(layout.barInset);
    const engine::Vec2 fillSize = FillSize(layout);
    // The order is fixed by SetUI: [0] is drawn for a claimed goal, [1] for a claimable one.
    item.mSprites = {PopupArt::Box(PopupArt::kYellowButton, fillSize),
                     PopupArt::Box(PopupArt::kGreenButton, fillSize)};
    item.mSpriteProgress = PopupArt::Box(PopupArt::kTitleBar, fillSize);
    auto* bar = fill.Object().AddComponent<engine::UiImage>(item.mSpriteProgress);
    // SetUI shows progress through `fillAmount`, which needs a fill direction on the image.
    bar->fill = engine::UiFill::Horizontal;
    bar->raycastTarget = false;
    item.Process = bar;
    // A child of the frame, not of the fill, and created after it, so the count is centred on the
    // whole bar and lies over the fill.
    engine::UiRect& count = engine::CreateUiObject(frame, "Progress");
    count.Stretch();
    auto* text = count.Object().AddComponent<engine::UiText>("", layout.progressFontSize);
    text->font = engine::UiFonts::kBold;
    text->color = PopupStyle::kCaptionColor;
    text->outlineWidth = 3;
    text->outlineColor = PopupStyle::kOutlineColor;
    text->raycastTarget = false;
    item.mTxtProcess = text;
}

// Builds the row without a goal: texts stay empty and the icon has no picture until Init assigns
// the goal and calls SetUI.
void BuildRow(engine::SceneObject& object) {
    const RowLayout layout;
    auto* rect = object.AddComponent<engine::UiRect>();
    // Anchored to the top centre of the list, which is why Init places rows at negative heights.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->sizeDelta = layout.size;
    object.AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kCard, layout.size));
    auto* item = object.AddComponent<AchievementDataItem>();
    const engine::Weak<AchievementDataItem> self = item;

    engine::UiRect& name = engine::CreateUiObject(*rect, "Name");
    name.sizeDelta = layout.name;
    name.anchoredPosition = layout.nameAt;
    auto* title = name.Object().AddComponent<engine::UiText>("", layout.nameFontSize);
    title->font = engine::UiFonts::kBold;
    title->color = PopupStyle::kOutlineColor;
    title->alignment = engine::UiAlign::MiddleLeft;
    title->raycastTarget = false;
    item->mTxtName = title;
    BuildBar(*rect, *item, layout);

    engine::UiRect& icon = engine::CreateUiObject(*rect, "IconChar");
    icon.sizeDelta = layout.icon;
    icon.anchoredPosition = {layout.iconX, 0};
    auto* image = icon.Object().AddComponent<engine::UiImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    item->mIconChar = &icon;
    // Without the achievement character the picture list stays empty, and SetUI then hides the
    // icon.
    if (const Character* reward =
            CharacterResource::Instance().GetCharacter(CharacterResource::kAchievementId)) {
        item->mSpritesChar = CharacterPieces::RegisterPieceInPlaceTextures(*reward);
    }

    engine::UiText& caption = PopupStyle::Button(*rect, "BtnClaim", PopupArt::kGreenButton,
                                                 layout.buttonAt, layout.button, [self] {
                                                     if (self) self->OnClaim();
                                                 });
    caption.fontSize = layout.buttonFontSize;
    item->mTxtButtonClaim = &caption;
    // PopupStyle::Button returns the caption, while the button itself sits on the caption's
    // parent. SetUI switches that parent object, so caption and button appear and vanish together.
    item->buttonClaim = caption.Object().Parent()->GetComponent<engine::UiButton>();
}

// Registers the row on the first call and returns the known template afterwards, so it may be
// called from the popup's builder and from the registration in either order.
const engine::Template& RowTemplate() {
    if (const engine::Template* known = engine::Resources::FindTemplate(kRowPath)) return *known;
    engine::Template& made = engine::Resources::RegisterTemplate(kRowPath, BuildRow);
    // Spawned rows need switching on, which Init does.
    made.active = false;
    return made;
}

// The height is measured from the centre of the reward screen, not from the card, so moving
// `rewardY` does not move the texts along.
engine::UiText& RewardText(engine::UiRect& parent, const char* name, float y, engine::Vec2 size,
                           float fontSize) {
    engine::UiText& text =
        PopupStyle::Label(parent, name, {0, y}, size, fontSize, PopupStyle::kCaptionColor);
    text.outlineWidth = 5;
    text.outlineColor = PopupStyle::kOutlineColor;
    return text;
}

// Hidden until a claim; a tap anywhere closes it.
void BuildReward(engine::UiRect& screen, AchievementPopup& popup, const AchievementLayout& layout) {
    engine::UiRect& reward = engine::CreateUiObject(screen, "Reward");
    reward.Stretch();
    reward.Object().AddComponent<engine::UiImage>("", PopupStyle::kDim);
    // The button sits on the stretched object itself, so it covers the whole screen. The pictures
    // above it take no raycasts, which lets a tap on the prize reach it too.
    auto* close = reward.Object().AddComponent<engine::UiButton>(
        [self = engine::Weak<AchievementPopup>(&popup)] {
            if (self) self->HideReward();
        });
    close->look = engine::UiButton::PressedLook::None;
    popup.mReward = &reward;

    engine::UiRect& prize = engine::CreateUiObject(reward, "Prize");
    prize.anchoredPosition = {0, layout.rewardY};
    prize.sizeDelta = layout.rewardGlow;
    // The effect is on the prize, so glow, card and picture share it; the two texts are children
    // of the screen-wide object and stay out of it.
    prize.Object().AddComponent<ScaleUIEff>();
    // Glow, card and picture are created from back to front: the 900 glow shows around the 600
    // card, and the picture lies on top.
    engine::UiRect& glow = engine::CreateUiObject(prize, "Glow");
    glow.Stretch();
    glow.Object().AddComponent<engine::UiImage>(PopupArt::PieceGlow())->raycastTarget = false;
    // A light card keeps the pale shadow of the other pieces readable on the dimmed screen.
    engine::UiRect& card = engine::CreateUiObject(prize, "Card");
    card.sizeDelta = layout.rewardCard;
    card.Object()
        .AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kBody, layout.rewardCard))
        ->raycastTarget = false;
    engine::UiRect& picture = engine::CreateUiObject(prize, "Picture");
    picture.sizeDelta = layout.rewardPicture;
    auto* image = picture.Object().AddComponent<engine::UiImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    popup.mRewardPicture = image;

    popup.mTxtReward = &RewardText(reward, "Caption", layout.rewardCaptionY, layout.rewardCaption,
                                   layout.rewardCaptionFontSize);
    popup.mTxtRewardName = &RewardText(reward, "Name", layout.rewardNameY, layout.rewardName,
                                       layout.rewardNameFontSize);
    // Switched off once everything is linked; ShowReward turns it on and HideReward off.
    reward.Object().SetActive(false);
}

}  // namespace

// Sets up the popup's parts and links but no rows: those come with Init, which needs both
// `mContent` and `mItemPopup` and leaves the list empty without them.
void BuildAchievementPopup(engine::SceneObject& object) {
    const AchievementLayout layout;
    auto* popup = object.AddComponent<AchievementPopup>();
    const engine::Weak<AchievementPopup> self = popup;
    engine::UiRect& screen = PopupStyle::Screen(object);
    engine::UiRect& body = PopupStyle::Body(screen, layout.body);
    body.Object().AddComponent<ScaleUIEff>();
    popup->txtTitle = &PopupStyle::Title(body);
    popup->mContent = &PopupStyle::ScrollList(body, layout.list, {0, layout.listY});
    popup->mItemPopup = &RowTemplate();
    PopupStyle::CloseButton(body, [self] {
        if (self) self->Close();
    });
    // Built after the body and beside it under the screen, so the reward covers the list and close
    // button and takes no part in the body's scale effect.
    BuildReward(screen, *popup, layout);
}

void RegisterAchievementTemplates() {
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/AchievementPopup/AchievementPopup",
                                        BuildAchievementPopup)
        .active = false;
    // Makes the row known by its path even before a popup has been built.
    RowTemplate();
}
