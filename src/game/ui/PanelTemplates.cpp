/*
 * Builds the difficulty choice and the new-piece announcement in code and registers their
 * builders, along with those of the other popups, under resource paths. Each builder adds the
 * popup component, lays out its body, stores the widgets the popup later fills in its fields, and
 * wires the buttons back to it. The panel stack finds a template by its path, so registration has
 * to come before the first Show of a panel.
 */
#include "game/ui/PanelTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/ChangeAnim.h"
#include "game/ui/CharacterPopup.h"
#include "game/ui/ChooseModePopup.h"
#include "game/ui/CollectionTemplates.h"
#include "game/ui/DialogAds.h"
#include "game/ui/EndOfPlayTemplates.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/ScaleUIEff.h"

namespace {

// Layout of the difficulty choice, in reference units.
struct ChooseModeLayout {
    engine::Vec2 body{860, 940};
    engine::Vec2 button{600, 170};
    // The three rows sit at 190, -30 and -250; buttons 170 high at a step of 220 leave gaps of 50.
    float firstButtonY = 190;
    float buttonStep = 220;
};

void BuildChooseModePopup(engine::SceneObject& object) {
    const ChooseModeLayout layout;
    auto* popup = object.AddComponent<ChooseModePopup>();
    // The button callbacks hold this weak handle, so a tap after the popup is destroyed does
    // nothing.
    const engine::Weak<ChooseModePopup> self = popup;
    engine::UiRect& body = PopupStyle::Body(PopupStyle::Screen(object), layout.body);
    body.Object().AddComponent<ScaleUIEff>();
    popup->mTxtTile = &PopupStyle::Title(body);

    // One row ties a button to its handler and to the popup field that receives its caption. Rows
    // are laid out from top to bottom, so their order is the order on screen.
    struct Choice {
        const char* name;
        const PopupArt::BoxLook& look;
        void (ChooseModePopup::*choose)();
        engine::Weak<engine::UiText> ChooseModePopup::*caption;
    };
    const Choice choices[] = {
        {"BtnEasy", PopupArt::kGreenButton, &ChooseModePopup::SetLevelEasy,
         &ChooseModePopup::mTxtEasy},
        {"BtnMedium", PopupArt::kYellowButton, &ChooseModePopup::SetLevelMedium,
         &ChooseModePopup::mTxtMedium},
        {"BtnHard", PopupArt::kRedButton, &ChooseModePopup::SetLevelHard,
         &ChooseModePopup::mTxtHard},
    };
    float y = layout.firstButtonY;
    for (const Choice& choice : choices) {
        // The handler's member pointer is copied into the callback because `choices` is local and
        // gone by the time a button is tapped.
        popup->*choice.caption = &PopupStyle::Button(body, choice.name, choice.look, {0, y},
                                                     layout.button, [self, choose = choice.choose] {
                                                         if (self) (self.Get()->*choose)();
                                                     });
        y -= layout.buttonStep;
    }
    PopupStyle::CloseButton(body, [self] {
        if (self) self->Hide();
    });
}

// Layout of the new-piece announcement, in reference units.
struct CharacterPopupLayout {
    engine::Vec2 body{900, 1260};
    engine::Vec2 glow{720, 720};
    // Shared by the glow and the piece so they stay concentric: the glow reaches (720 - 430) / 2 =
    // 145 units past the piece's frame on each side.
    float pieceY = 210;
    engine::Vec2 piece{430, 430};
    float picturesY = -250;
    engine::Vec2 pictures{720, 330};
    float buttonY = -510;
    engine::Vec2 button{480, 160};
};

void BuildCharacterPopup(engine::SceneObject& object) {
    const CharacterPopupLayout layout;
    auto* popup = object.AddComponent<CharacterPopup>();
    const engine::Weak<CharacterPopup> self = popup;
    engine::UiRect& body = PopupStyle::Body(PopupStyle::Screen(object), layout.body);
    body.Object().AddComponent<ScaleUIEff>();
    popup->mTxtNameChar = &PopupStyle::Title(body);

    engine::UiRect& glow = engine::CreateUiObject(body, "Glow");
    glow.sizeDelta = layout.glow;
    glow.anchoredPosition = {0, layout.pieceY};
    glow.Object().AddComponent<engine::UiImage>(PopupArt::PieceGlow())->raycastTarget = false;

    engine::UiRect& piece = engine::CreateUiObject(body, "ImageChar");
    piece.sizeDelta = layout.piece;
    piece.anchoredPosition = {0, layout.pieceY};
    auto* image = piece.Object().AddComponent<engine::UiImage>();
    // A picture that is not square keeps its proportions inside the 430 x 430 frame.
    image->preserveAspect = true;
    image->raycastTarget = false;
    popup->mImageChar = image;
    piece.Object().AddComponent<ChangeAnim>();

    engine::UiRect& pictures = engine::CreateUiObject(body, "PiecePicture");
    pictures.sizeDelta = layout.pictures;
    pictures.anchoredPosition = {0, layout.picturesY};
    // Only an empty holder is made here; the popup receives it through this field.
    popup->mPieceHolder = &pictures;

    // The claim button only calls Hide; this callback grants nothing itself.
    popup->mTxtButtonClaim = &PopupStyle::Button(body, "BtnClaim", PopupArt::kGreenButton,
                                                 {0, layout.buttonY}, layout.button, [self] {
                                                     if (self) self->Hide();
                                                 });
}

}  // namespace

void RegisterPanelTemplates() {
    // The last two path parts must both equal the panel's class name, since the stack looks up
    // PanelResourcesPath + name/name; renaming the class without the path breaks the lookup.
    // Templates are registered inactive, so a copy starts switched off.
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/CharacterPopup/CharacterPopup",
                                        BuildCharacterPopup)
        .active = false;
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/ChooseModePopup/ChooseModePopup",
                                        BuildChooseModePopup)
        .active = false;
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/DialogAds/DialogAds", BuildDialogAds)
        .active = false;
    RegisterCollectionTemplates();
    RegisterEndOfPlayTemplates();
}
