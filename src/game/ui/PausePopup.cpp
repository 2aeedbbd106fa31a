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
    engine::Time::SetTimeScale(0);
    if (txtTitle)
        txtTitle->text =
            TextInGame::ByLanguage(TextInGame::txtTitlePause_VI, TextInGame::txtTitlePause_EN);
    SoundUIUpdate();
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
    if (ads && ads->ShowFull(AdsCallback(this, &PausePopup::cbHideAds), false)) return;
    CloseNow();
}

void PausePopup::cbHideAds(int32_t state, int32_t) {
    if (state == AdsManager::ADS_S_DID_DIS_C) CloseNow();
}

void PausePopup::CloseNow() {
    StartSequence(DeferredHide<PausePopup>(engine::NextFrame(), TimeScaleOnClose::Restore));
    GameManager::SetState(GameState::Playing);
}

void PausePopup::Replay() {
    QuestionPopup* question = nullptr;
    PopupUI::Instance()->Show(question, {}, ShowType::PauseCurrent);
}

void PausePopup::GoHome() {
    Hide();
    GoHomeWithInterstitial();
}
