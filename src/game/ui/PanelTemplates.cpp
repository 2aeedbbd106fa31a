#include "game/ui/PanelTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/ChooseModePopup.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/ScaleUIEff.h"

namespace {

// Layout of the difficulty choice, in reference units.
struct ChooseModeLayout {
    engine::Vec2 body{860, 940};
    engine::Vec2 button{600, 170};
    float firstButtonY = 190;
    float buttonStep = 220;
};

void BuildChooseModePopup(engine::SceneObject& object) {
    const ChooseModeLayout layout;
    auto* popup = object.AddComponent<ChooseModePopup>();
    const engine::Weak<ChooseModePopup> self = popup;
    engine::UiRect& body = PopupStyle::Body(PopupStyle::Screen(object), layout.body);
    body.Object().AddComponent<ScaleUIEff>();
    popup->mTxtTile = &PopupStyle::Title(body);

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

}  // namespace

void RegisterPanelTemplates() {
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/ChooseModePopup/ChooseModePopup",
                                        BuildChooseModePopup)
        .active = false;
}
