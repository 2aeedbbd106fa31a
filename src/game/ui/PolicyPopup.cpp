/*
 * Wires the two buttons once at start; accepting saves the consent before choosing between closing
 * the popup and starting the tutorial, so both paths keep it.
 */
#include "game/ui/PolicyPopup.h"

#include "game/flow/screens/DataManager.h"
#include "game/save/PrefData.h"
#include "game/services/Config.h"
#include "game/services/GameHelper.h"
#include "game/ui/PopupUI.h"

void PolicyPopup::OnStart() {
    // Held weakly, so a click after the popup is destroyed does nothing.
    const engine::Weak<PolicyPopup> self = this;
    if (btnAccept)
        btnAccept->AddOnClick([self] {
            if (self) self->Accept();
        });
    if (btnLink)
        btnLink->AddOnClick([self] {
            if (self) self->OpenUrl();
        });
}

void PolicyPopup::OpenUrl() {
    GameHelper::OpenUrl(Config::LINK_POLICY);
}

void PolicyPopup::Accept() {
    PrefData::Data::SetAcceptPolicy(1);
    if (PrefData::Data::Tutorial()) {
        PopupUI::Instance()->Hide<PolicyPopup>();
        return;
    }
    DataManager::StartFirstTutorial();
}
