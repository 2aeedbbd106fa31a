/*
 * Runs the countdown from OnFrame and leads to one of two ends: Revive after a completed video, or
 * OnCloseClick, which Close also goes through when time is out. The ad callback drives isWatchAds,
 * which holds the countdown while a video is up. OnActivate resets the flags and the clock, so the
 * same popup can be shown again.
 */
#include "game/ui/RevivalPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "game/board/Board.h"
#include "game/collection/AchievementData.h"
#include "game/collection/TextInGame.h"
#include "game/flow/GameManager.h"
#include "game/save/PrefData.h"
#include "game/services/AdsManager.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/NotificationText.h"
#include "game/ui/PopupUI.h"

namespace {

constexpr float kGameOverDelay = 2.5f;

void SetCaption(const engine::Weak<engine::UiText>& label, const std::string& vi,
                const std::string& en) {
    if (label) label->text = TextInGame::ByLanguage(vi, en);
}

void Notice(const std::string& vi, const std::string& en) {
    if (NotificationText* notice = NotificationText::Instance())
        notice->Show(TextInGame::ByLanguage(vi, en), NoticeType::Info);
}

void PlaySound(const char* name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(name);
}

}  // namespace

void RevivalPopup::OnActivate() {
    SetCaption(txtTitle, TextInGame::txtTitleRevive_VI, TextInGame::txtTitleRevive_EN);
    SetCaption(txtWatch, TextInGame::txtWatchVideo_VI, TextInGame::txtWatchVideo_EN);
    SetCaption(txtSkip, TextInGame::txtSkipRevive_VI, TextInGame::txtSkipRevive_EN);
    isWatchAds = false;
    closing = false;
    engine::Time::SetTimeScale(1);
    time = countDownTime;
    if (mTxtSecond) mTxtSecond->text = std::to_string(static_cast<int>(countDownTime));
    if (progress) progress->fillAmount = 1;
    if (btnSkip) btnSkip->Object().SetActive(false);
}

void RevivalPopup::OnFrame() {
    // Below zero the countdown has already called Close, so frames that pass before the popup is
    // hidden do nothing.
    if (time < 0 || isWatchAds) return;
    if (time <= kSkipShownFrom) {
        PlaySound(AudioClipDefine::CLOCK);
        ShowSkip();
    }
    time -= engine::Time::DeltaTime();
    // The fraction is cut off, so 4.9 shows as 4 and a last step to -0.02 still shows 0.
    if (mTxtSecond) mTxtSecond->text = std::to_string(static_cast<int>(std::trunc(time)));
    // 0.125 is one eighth, tied to a countDownTime of 8: with 6 seconds left the gauge is 0.75
    // full. A new duration needs a new factor here. The clamp turns a time below zero into 0,
    // which ends the offer.
    const float fill = std::clamp(time * 0.125f, 0.0f, 1.0f);
    if (progress) progress->fillAmount = fill;
    if (fill <= 0) Close();
}

void RevivalPopup::ShowSkip() {
    if (btnSkip) btnSkip->Object().SetActive(true);
}

void RevivalPopup::OnReviveClick() {
    // A revival already counted refuses another; Revive raises the count and Close sets it back to
    // 0.
    if (PrefData::ReviveCount() != 0) return;
    AdsManager* ads = AdsManager::Instance();
    // A refused video leaves the countdown running, since isWatchAds is set only when one is about
    // to show.
    if (!ads || !ads->ShowGift(AdsCallback(this, &RevivalPopup::OnCallbackAds)))
        Notice(TextInGame::NO_VIDEO_REWARD_VI, TextInGame::NO_VIDEO_REWARD_EN);
}

void RevivalPopup::OnCallbackAds(int32_t state, int32_t) {
    switch (state) {
        case AdsManager::ADS_S_WILL_SHOW_C:
            isWatchAds = true;
            // The countdown stands still until the video reports back, which a broken one
            // never does: the way out has to be there already.
            ShowSkip();
            break;
        case AdsManager::ADS_S_COM_C:
            isWatchAds = false;
            Revive();
            PlaySound(AudioClipDefine::REVIVAL);
            break;
        case AdsManager::ADS_S_NOT_COM_C:
            // Clearing the flag lets the countdown go on from where it stopped.
            isWatchAds = false;
            Notice(TextInGame::NO_WATCH_FULL_VIDEO_REWARD_VI,
                   TextInGame::NO_WATCH_FULL_VIDEO_REWARD_EN);
            break;
        default:
            break;
    }
}

void RevivalPopup::Revive() {
    PrefData::SetReviveCount(PrefData::ReviveCount() + 1);
    // The tally is kept under the achievement's own PrefKey; with no entry for the id the revival
    // still goes ahead.
    if (const AchievementInfor* achievement =
            AchievementData::Instance().GetAchievement(kReviveAchievementId))
        PrefData::SetInt(achievement->PrefKey, PrefData::GetInt(achievement->PrefKey) + 1);
    if (Board* board = Board::Instance()) board->Revive();
    PopupUI::Instance()->Hide<RevivalPopup>();
}

void RevivalPopup::OnCloseClick() {
    if (closing) return;
    // Stays set until the next activation, so GameOver is requested once however many calls come
    // before the hide.
    closing = true;
    StartSequence(HideAtEndOfFrame());
    if (GameManager* game = GameManager::Instance()) game->GameOver(kGameOverDelay);
}

void RevivalPopup::Close() {
    PrefData::SetReviveCount(0);
    OnCloseClick();
}

engine::Sequence RevivalPopup::HideAtEndOfFrame() {
    co_await engine::EndOfFrame();
    PopupUI::Instance()->Hide<RevivalPopup>();
}
