/*
 * Supplies the base class's hooks: the failure sound plays as the count is about to start, and the
 * end of the count either offers the rating or goes straight to StopCount.
 */
#include "game/ui/GameOverPopup.h"

#include "game/save/PrefData.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupUI.h"
#include "game/ui/RateUsPopup.h"
#include "game/ui/ReferenceFrame.h"

namespace {

constexpr int kRatePlay = 3;

}  // namespace

void GameOverPopup::OnActivate() {
    if (engine::UiRect* table = mTable.Get()) ReferenceFrame::Fit(*table);
}

void GameOverPopup::BeforeCount(bool) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(AudioClipDefine::FAIL);
}

void GameOverPopup::ShowAdsInterstitial() {
    if (PrefData::Data::RateApp()) {
        PrefData::Data::SetCountPlay(0);
    } else if (PrefData::Data::CountPlay() == kRatePlay) {
        PopupUI::Instance()->Show<RateUsPopup>({}, ShowType::NotHide);
        // This path returns before StopCount, so the buttons switched off by StartCount are handed
        // back here.
        SetInteractableButtons(true);
        return;
    }
    StopCount();
}

void GameOverPopup::HideFromStack() {
    PopupUI::Instance()->Hide<GameOverPopup>();
}
