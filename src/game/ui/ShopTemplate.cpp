/*
 * Builds the shop popup and its list entry in code and registers both as templates under their
 * prefab paths. BuildShopPopup creates the panel, tabs, score line and scroll list and stores the
 * parts the popup works with in ShopPopup's fields; BuildItemShop does the same for one ItemShop.
 * The popup also gets a pointer to the entry template, which is registered by whichever call asks
 * for it first. Presses travel back through handlers that hold weak references, so a handler does
 * nothing once its component is gone.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/CollectionArt.h"
#include "game/ui/CollectionTemplates.h"
#include "game/ui/ItemShop.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/ShopPopup.h"

namespace {

constexpr const char* kItemShopPath = "Prefabs/UI/Shop/ItemShop";

// The shop's layout, in reference units from the body's centre.
struct ShopLayout {
    // The body hangs this far below the top of its panel, so its close button stays on screen.
    engine::Vec2 panel{1000, 1880};
    float bodyY = -30;
    engine::Vec2 body{1000, 1820};
    float tabY = 720;
    float tabX = 232;
    // With tabX at 232 the tabs span -452 to -12 and 12 to 452, which leaves a gap of 24 between
    // them.
    engine::Vec2 tab{440, 140};
    float tabFontSize = 50;
    float scoreY = 585;
    engine::Vec2 star{84, 84};
    float starX = -70;
    engine::Vec2 score{320, 90};
    float scoreFontSize = 60;
    // Centred at -175, the list reaches from 485 down to -835, so it starts 55 below the score
    // line, whose lower edge is 585 - 45 = 540. The width holds two entries of 440 with 80 to
    // spare.
    engine::Vec2 list{960, 1320};
    float listY = -175;
};

// One entry of the list.
struct EntryLayout {
    engine::Vec2 size{440, 600};
    engine::Vec2 picture{400, 360};
    float pictureY = 95;
    engine::Vec2 name{410, 70};
    float nameY = -122;
    float nameFontSize = 46;
    // Spans -162 down to -282: just under the name, which ends at -157, and inside the card, which
    // ends at -300.
    engine::Vec2 button{380, 120};
    float buttonY = -222;
    // Its fingertip on the button's right end: below the name, beside the caption.
    engine::Vec2 hand{96, 96};
    // 172 plus half of 96 is 220, exactly the card's right edge; the top, at -164, stays below the
    // name.
    engine::Vec2 handAt{172, -212};
};

// Places the label at x 0; a caller that wants it elsewhere moves it afterwards, as the score
// does.
engine::UiText& DarkText(engine::UiRect& parent, const char* name, engine::Vec2 size, float y,
                         float fontSize) {
    return PopupStyle::Label(parent, name, {0, y}, size, fontSize, PopupStyle::kOutlineColor);
}

// A tab button; its highlight covers it while its tab is shown.
struct Tab {
    engine::UiButton* button;
    engine::UiImage* highlight;
    engine::UiText* caption;
};

Tab MakeTab(engine::UiRect& body, const char* name, float x, const ShopLayout& layout,
            std::function<void()> onClick) {
    engine::UiText& caption = PopupStyle::Button(body, name, PopupArt::kGreyButton,
                                                 {x, layout.tabY}, layout.tab, std::move(onClick));
    caption.fontSize = layout.tabFontSize;
    // PopupStyle::Button hands back the caption, so the button's own object is reached as the
    // caption's parent.
    engine::SceneObject& tab = *caption.Object().Parent();
    auto* tabRect = tab.GetComponent<engine::UiRect>();
    engine::UiRect& light = engine::CreateUiObject(*tabRect, "Highlight");
    light.Stretch();
    auto* highlight = light.Object().AddComponent<engine::UiImage>(
        PopupArt::Box(PopupArt::kTitleBar, layout.tab));
    // The highlight covers the whole button, so it must let touches through.
    highlight->raycastTarget = false;
    // Created after the caption, it would be drawn over the text; as the first child it lies
    // behind it.
    light.Object().SetSiblingIndex(0);
    return {tab.GetComponent<engine::UiButton>(), highlight, &caption};
}

const engine::Template& ItemShopTemplate() {
    if (const engine::Template* known = engine::Resources::FindTemplate(kItemShopPath))
        return *known;
    // Reached only while the path is unknown, so later calls return the same template instead of
    // registering it again.
    engine::Template& made = engine::Resources::RegisterTemplate(kItemShopPath, BuildItemShop);
    made.active = false;
    return made;
}

}  // namespace

void BuildItemShop(engine::SceneObject& object) {
    const EntryLayout layout;
    auto* rect = object.AddComponent<engine::UiRect>();
    // Anchored to the top middle of its parent, so an entry keeps its distance from the top when
    // the content's height changes.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->sizeDelta = layout.size;
    object.AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kCard, layout.size));
    auto* item = object.AddComponent<ItemShop>();
    const engine::Weak<ItemShop> self = item;

    engine::UiRect& picture = engine::CreateUiObject(*rect, "PiecesChar");
    picture.sizeDelta = layout.picture;
    picture.anchoredPosition = {0, layout.pictureY};
    item->mPiecesChar = &picture;
    item->mTxtNameChar = &DarkText(*rect, "Name", layout.name, layout.nameY, layout.nameFontSize);

    // Made for the same size as the button below, which starts out with the grey one.
    item->mSpritesUnlock = {PopupArt::Box(PopupArt::kGreyButton, layout.button),
                            PopupArt::Box(PopupArt::kGreenButton, layout.button),
                            PopupArt::Box(PopupArt::kYellowButton, layout.button)};
    engine::UiText& caption = PopupStyle::Button(*rect, "Btn", PopupArt::kGreyButton,
                                                 {0, layout.buttonY}, layout.button, [self] {
                                                     if (self) self->OnButtonClick();
                                                 });
    item->mTxtButton = &caption;
    item->mBtn = caption.Object().Parent()->GetComponent<engine::UiButton>();

    engine::UiRect& hand = engine::CreateUiObject(*rect, "HandIcon");
    hand.sizeDelta = layout.hand;
    hand.anchoredPosition = layout.handAt;
    // The hand overlaps the button from x 124 to 190, so it must not catch touches meant for the
    // button.
    hand.Object().AddComponent<engine::UiImage>(CollectionArt::HandIcon())->raycastTarget = false;
    hand.Object().SetActive(false);
    item->mHandIcon = &hand;
}

void BuildShopPopup(engine::SceneObject& object) {
    const ShopLayout layout;
    auto* popup = object.AddComponent<ShopPopup>();
    const engine::Weak<ShopPopup> self = popup;
    engine::UiRect& panel = engine::CreateUiObject(PopupStyle::Screen(object), "Panel");
    // Hangs from the top of the screen, below its unsafe strip.
    panel.SetAnchors({0.5f, 1}, {0.5f, 1});
    panel.sizeDelta = layout.panel;
    popup->mPanel = &panel;
    engine::UiRect& body = PopupStyle::Body(panel, layout.body);
    body.anchoredPosition = {0, layout.bodyY};

    const Tab characters = MakeTab(body, "BtnCharacter", -layout.tabX, layout, [self] {
        if (self) self->OpenTabCharacter();
    });
    const Tab backgrounds = MakeTab(body, "BtnBgr", layout.tabX, layout, [self] {
        if (self) self->OpenTabBackGround();
    });
    popup->btnCharacter = characters.button;
    popup->mImgTabChar = characters.highlight;
    popup->txtTabChar = characters.caption;
    popup->btnBgr = backgrounds.button;
    popup->mImgTabBgr = backgrounds.highlight;
    popup->txtTabBgr = backgrounds.caption;

    engine::UiRect& star = engine::CreateUiObject(body, "Star");
    star.sizeDelta = layout.star;
    star.anchoredPosition = {layout.starX, layout.scoreY};
    star.Object().AddComponent<engine::UiImage>(CollectionArt::Star())->raycastTarget = false;
    engine::UiText& score =
        DarkText(body, "Score", layout.score, layout.scoreY, layout.scoreFontSize);
    // Reads on from the star.
    score.alignment = engine::UiAlign::MiddleLeft;
    auto* scoreRect = score.Object().GetComponent<engine::UiRect>();
    // The star's right edge is -70 + 42 = -28; a gap of 20 and half the label's width of 320 put
    // the centre at 152, so the text starts at -8.
    scoreRect->anchoredPosition.x =
        layout.starX + layout.star.x * 0.5f + 20 + layout.score.x * 0.5f;
    popup->mTxtSorce = &score;

    popup->mContent = &PopupStyle::ScrollList(body, layout.list, {0, layout.listY});
    popup->mItemShop = &ItemShopTemplate();
    // Goes through Back rather than hiding the popup directly, so the tutorial's lock holds for
    // this button too.
    PopupStyle::CloseButton(body, [self] {
        if (self) self->Back();
    });
}

void RegisterShopTemplates() {
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/ShopPopup/ShopPopup", BuildShopPopup)
        .active = false;
    ItemShopTemplate();
}
