/*
 * Init sets the title, starts a tween that writes the rising number, and calls the subclass hooks
 * on either side of that start. When the tween completes, the score is submitted and
 * ShowAdsInterstitial lets the subclass finish and give the buttons back. Replay and GoHome both
 * go through Hide, which runs BeforeHide and sets the state at once but takes the popup off its
 * stack a frame later.
 */
#include "game/ui/GameOverPopupBase.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/collection/TextInGame.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"
#include "game/services/GameHelper.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ReferenceFrame.h"
#include "game/ui/SceneSwitches.h"

namespace {

// Leaderboards: three endless ones, then three time-trial ones, by difficulty.
int EndlessLeaderboard() {
    // A LevelMode of 1 gives leaderboard 0 here and 3 in the time-trial counterpart.
    return PrefData::LevelMode() - 1;
}
int TimeTrailLeaderboard() {
    return PrefData::LevelMode() + 2;
}

void PlaySound(const char* name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(name);
}

void SetInteractable(const engine::Weak<engine::UiButton>& button, bool value) {
    if (button) button->SetInteractable(value);
}

}  // namespace

std::string GameOverPopupBase::ScoreText(float value) {
    return std::to_string(static_cast<int64_t>(std::trunc(value)));
}

std::string GameOverPopupBase::TimeText(float value) {
    const auto minutes = static_cast<int64_t>(std::trunc(value / 60));
    // Seconds below ten get a leading zero: 125 gives 2 minutes and 5 seconds, shown as "2 : 05".
    const auto seconds = static_cast<int64_t>(std::trunc(std::fmod(value, 60.0f)));
    return std::to_string(minutes) + " : " + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void GameOverPopupBase::OnCreate() {
    // The ratios are read once at creation; GameOverPopupWithAds uses them to size its
    // advertisement area.
    const engine::Vec2 ratio = ReferenceFrame::ScreenRatio();
    sx = ratio.x;
    sy = ratio.y;
}

void GameOverPopupBase::Init(int32_t score, bool isGameOver, bool isModeTime) {
    if (mTxtTitle)
        mTxtTitle->text = isGameOver ? TextInGame::ByLanguage(TextInGame::txtTitleGameOver_VI,
                                                              TextInGame::txtTitleGameOver_EN)
                                     : TextInGame::ByLanguage(TextInGame::txtTileNewHighScore_VI,
                                                              TextInGame::txtTileNewHighScore_EN);
    mScore = score;
    BeforeCount(isModeTime);
    if (isModeTime)
        StartCount(TextInGame::ByLanguage(TextInGame::txtTime_VI, TextInGame::txtTime_EN),
                   &TimeText, TimeTrailLeaderboard());
    else
        StartCount(TextInGame::ByLanguage(TextInGame::txtScore_VI, TextInGame::txtScore_EN),
                   &ScoreText, EndlessLeaderboard());
    // The tween has only been started at this point, so AfterCount runs while the number is still
    // rising.
    AfterCount(isModeTime);
}

void GameOverPopupBase::StartCount(const std::string& caption, std::string (*format)(float),
                                   int leaderboard) {
    if (mTxtTitleScore) mTxtTitleScore->text = caption;
    SetInteractableButtons(false);
    PlaySound(AudioClipDefine::SOUND_ADD_SCORE);
    // A count still running from an earlier Init must go, or two tweens would write to the same
    // text.
    if (tween) tween->Kill(false);
    // The callbacks hold a weak handle because the popup can be destroyed before the two seconds
    // are over.
    const engine::Weak<GameOverPopupBase> self = this;
    tween = engine::Tweens::Value(0, static_cast<float>(mScore), kCountSeconds,
                                  [self, format](float value) {
                                      if (self && self->mTxtScore)
                                          self->mTxtScore->text = format(value);
                                  })
                .OnComplete([self, leaderboard] {
                    if (!self) return;
                    // The integer result is submitted, not the float that the tween displays.
                    GameHelper::SumitScore(self->mScore, leaderboard);
                    self->ShowAdsInterstitial();
                });
}

void GameOverPopupBase::StopCount() {
    if (tween) {
        tween->Kill(false);
        tween.reset();
    }
    SetInteractableButtons(true);
}

void GameOverPopupBase::SetInteractableButtons(bool values) {
    SetInteractable(btnHome, values);
    SetInteractable(btnLeaderboard, values);
    SetInteractable(btnTryAgain, values);
}

void GameOverPopupBase::Hide() {
    BeforeHide();
    // Only the removal from the stack waits for the next frame; the callers carry on in the
    // current one.
    StartSequence(CloseNextFrame());
    GameManager::SetState(GameState::Playing);
}

engine::Sequence GameOverPopupBase::CloseNextFrame() {
    co_await engine::NextFrame();
    // Normal time is restored before the popup leaves the stack.
    engine::Time::SetTimeScale(1);
    HideFromStack();
}

void GameOverPopupBase::Replay() {
    Hide();
    ReloadGameScene();
}

void GameOverPopupBase::GoHome() {
    Hide();
    GoHomeWithInterstitial();
}

void GameOverPopupBase::OpenLeaderBoard() {
    // Modes other than these two have no leaderboard, so the button does nothing in them.
    switch (Global::Instance()->GameData().GameMode()) {
        case GameMode::Endless:
            GameHelper::ShowLeardBoard(EndlessLeaderboard());
            break;
        case GameMode::TimeTrail:
            GameHelper::ShowLeardBoard(TimeTrailLeaderboard());
            break;
        default:
            break;
    }
}
