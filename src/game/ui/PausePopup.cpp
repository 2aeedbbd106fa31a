/*
 * Stops game time while the popup is up and gives back the saved game state on closing. Resuming
 * first asks for an interstitial: if ShowFull takes the request, closing waits for cbHideAds,
 * otherwise CloseNow runs at once.
 */
#include "game/ui/PausePopup.h"

#include "engine/time/Time.h"
#include "game/collection/TextInGame.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/DeferredHide.h"
#include "game/ui/QuestionPopup.h"
#include "game/ui/SceneSwitches.h"

void PausePopup::OnActivate() {
    waitingForAd = false;
    engine::Time::SetTimeScale(0);
    if (txtTitle)
        txtTitle->text =
            TextInGame::ByLanguage(TextInGame::txtTitlePause_VI, TextInGame::txtTitlePause_EN);
    SoundUIUpdate();
    // Shown again after the replay question, it finds its own pause and keeps the first state.
    if (!GameManager::IsState(GameState::Pausing)) stateFound = GameManager::State();
    GameManager::SetState(GameState::Pausing);
}

bool PausePopup::MusicEnabled() const {
    return SoundManager::BackgroundMusicInGameEnable();
}

void PausePopup::SetMusicEnabled(bool value) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->SetBackgroundMusicInGameEnable(value);
}

void PausePopup::Hide() {
    AdsManager* ads = AdsManager::Instance();
    // With waitingForAd set, the test stops before ShowFull, so a second tap asks for no further
    // ad and falls through to CloseNow.
    if (!waitingForAd && ads && ads->ShowFull(AdsCallback(this, &PausePopup::cbHideAds), false)) {
        waitingForAd = true;
        return;
    }
    CloseNow();
}

// A report that comes after a second tap has closed the popup finds waitingForAd false, so
// CloseNow does not run twice.
void PausePopup::cbHideAds(int32_t state, int32_t) {
    if (state == AdsManager::ADS_S_DID_DIS_C && waitingForAd) CloseNow();
}

void PausePopup::CloseNow() {
    waitingForAd = false;
    StartSequence(DeferredHide<PausePopup>(engine::NextFrame(), TimeScaleOnClose::Restore));
    // Set at once, without waiting for the deferred hide.
    GameManager::SetState(stateFound);
}

void PausePopup::Replay() {
    QuestionPopup* question = nullptr;
    PopupUI::Instance()->Show(question, {}, ShowType::PauseCurrent);
}

void PausePopup::GoHome() {
    Hide();
    GoHomeWithInterstitial();
}
