/*
 * Captions the replay question at each activation and turns a yes into one reload of the game
 * scene. A yes either waits on an interstitial, whose dismissal arrives in cbHideAds, or goes
 * straight to actionReplay. Both paths meet there, where replaying lets one through until the
 * popup is activated again.
 */
#include "game/ui/QuestionPopup.h"

#include <string>

#include "engine/time/Time.h"
#include "game/collection/TextInGame.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/PopupUI.h"
#include "game/ui/SceneSwitches.h"

namespace {

void SetCaption(const engine::Weak<engine::UiText>& label, const std::string& vi,
                const std::string& en) {
    if (label) label->text = TextInGame::ByLanguage(vi, en);
}

engine::Sequence CloseAllNextFrame() {
    co_await engine::NextFrame();
    engine::Time::SetTimeScale(1);
    PopupUI::Instance()->HideAll();
}

}  // namespace

void QuestionPopup::OnActivate() {
    waitingForAd = replaying = false;
    SetCaption(mTitle, TextInGame::txtTitleReplay_VI, TextInGame::txtTitleReplay_EN);
    SetCaption(mContent, TextInGame::txtContentReplay_VI, TextInGame::txtContentReplay_EN);
    SetCaption(mTxtBtnYes, TextInGame::txtButtonYes_VI, TextInGame::txtButtonYes_EN);
    SetCaption(mTxtBtnNo, TextInGame::txtButtonNo_VI, TextInGame::txtButtonNo_EN);
}

void QuestionPopup::OnButtonYes() {
    AdsManager* ads = AdsManager::Instance();
    // Waiting starts only when ShowFull accepts the request; with no ads manager, a refusal or an
    // earlier request still pending, the replay goes ahead now.
    if (!waitingForAd && ads &&
        ads->ShowFull(AdsCallback(this, &QuestionPopup::cbHideAds), false)) {
        waitingForAd = true;
        return;
    }
    actionReplay();
}

void QuestionPopup::cbHideAds(int32_t state, int32_t) {
    if (state == AdsManager::ADS_S_DID_DIS_C) actionReplay();
}

void QuestionPopup::actionReplay() {
    // The late dismissal of an advertisement after a second yes starts nothing more.
    if (replaying) return;
    replaying = true;
    Hide();
    ReloadGameScene();
}

// The sequence restores the time scale and closes the panels a frame later, but the game state is
// set to Playing before this returns.
void QuestionPopup::Hide() {
    StartSequence(CloseAllNextFrame());
    GameManager::SetState(GameState::Playing);
}

void QuestionPopup::OnButtonNo() {
    PopupUI::Instance()->Hide<QuestionPopup>();
}
