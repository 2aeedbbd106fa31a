// The end of a play at the game-over line, the revival that clears the lowest rows, and the
// result screen with the records it updates.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/board/BoardSound.h"
#include "game/board/Egg.h"
#include "game/collection/AchievementData.h"
#include "game/flow/GameManager.h"
#include "game/save/PrefData.h"
#include "game/services/AdsManager.h"
#include "game/sound/AudioClipDefine.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/GameOverPopupWithAds.h"
#include "game/ui/PopupUI.h"
#include "game/ui/RevivalPopup.h"

namespace {

// Time the lowest row may stay at the line in Endless; it is refilled in full whenever the row is
// above it.
constexpr float kGraceTime = 2;
constexpr float kGameOverDelay = 2.5f;
constexpr float kClearedDelay = 0.1f;
// A revival drops the row that reached the line and the seven above it.
constexpr int kRevivedRows = 7;
// The third finished game of the day offers the rating, on the plain result screen.
constexpr int kRatePlay = 3;

// Without a manager nothing happens and gameEnded stays false, so CheckGameOver tries again on a
// later frame.
void EndGame(float delay) {
    if (GameManager* manager = GameManager::Instance()) manager->GameOver(delay);
}

// The per-game counters of these achievements are written over with this game's counts.
void StoreAchievementCounter(int32_t id, int value) {
    if (const AchievementInfor* achievement = AchievementData::Instance().GetAchievement(id))
        PrefData::SetInt(achievement->PrefKey, value);
}

template <typename P>
void ShowResult(const std::any& data, const GameResult& result) {
    // Stays null if Show delivers no popup of this type, in which case there is nothing to
    // initialise.
    P* popup = nullptr;
    PopupUI::Instance()->Show(popup, data, ShowType::DissmissCurrent);
    if (popup) popup->Init(result.score, result.isGameOver, result.isModeTime);
}

}  // namespace

void Board::CheckGameOver() {
    if (gameEnded) return;
    switch (Mode()) {
        case GameMode::Endless: {
            const Egg* lowest = EggAt(nodeMin);
            const float bottom = lowest ? lowest->Object().LocalPosition().y +
                                              Object().LocalPosition().y - sizeBubble
                                        : 0.0f;
            // Both an empty grid and a row back above the line restore the full grace time, so
            // separate short touches do not add up.
            if (!lowest || bottom > GameOverY()) {
                mTimeEndGame = kGraceTime;
            } else if (mTimeEndGame > 0) {
                PlayBoardSound(AudioClipDefine::WARNING);
                mTimeEndGame -= engine::Time::DeltaTime();
            } else {
                // Revive counts its rows from this cell, so it is kept before the popup opens.
                nodeGameover = nodeMin;
                if (PrefData::ReviveCount() != 0) {
                    EndGame(kGameOverDelay);
                } else {
                    // Leaving the playing state keeps OnFrame from coming back here and opening
                    // the popup again while the player decides.
                    GameManager::SetState(GameState::None);
                    PopupUI::Instance()->Show<RevivalPopup>({}, ShowType::DissmissCurrent);
                }
            }
            break;
        }
        case GameMode::TimeTrail:
            if (dictionNode.empty()) EndGame(kClearedDelay);
            break;
        default:
            break;
    }
}

void Board::Revive() {
    std::vector<Node> cells;
    // With the reached row at 0 this covers rows 7 down to 0, eight in all. The cells are
    // collected first, so the table is not searched while eggs are being dropped from it.
    for (int y = nodeGameover.Y + kRevivedRows; y >= 0; --y)
        for (int x = 0; x <= LandingRules::kMaxColumn; ++x)
            if (dictionNode.contains({x, y})) cells.push_back({x, y});
    FallDowBubble(cells);
    GameManager::SetState(GameState::Playing);
}

void Board::GameOver(float delay) {
    SubManager::GameOver(delay);
    gameEnded = true;
    // Cleared before the sequence starts, since ShowResultOnce would otherwise skip the result of
    // this game.
    resultShown = false;
    StartSequence(ShowResultAfter(delay));
}

engine::Sequence Board::ShowResultAfter(float delay) {
    co_await engine::Wait(delay);
    AdsManager* ads = AdsManager::Instance();
    // If no advertisement starts, the result follows at once. Otherwise the callback and the end
    // of this wait both lead to ShowResultOnce, and the later one does nothing.
    if (ads && ads->ShowFull(AdsCallback(this, &Board::CallBackShowFull), true)) {
        // A plug-in that never reports the end would leave the player at the ended board.
        co_await engine::WaitRealtime(kAdvertWaitSeconds);
        if (!resultShown)
            engine::LogWarning(
                "[Board] The advertisement did not report its end; showing the "
                "result");
    }
    ShowResultOnce();
}

void Board::CallBackShowFull(int32_t state, int32_t) {
    // Other states are ignored, so the result does not appear on an intermediate report.
    if (state == AdsManager::ADS_S_DID_DIS_C) ShowResultOnce();
}

void Board::ShowResultOnce() {
    if (resultShown) return;
    // Set before the dialog opens, so a call arriving meanwhile cannot count the game twice.
    resultShown = true;
    ShowDialogGameOver();
}

GameResult Board::ResultOfGame() const {
    if (Mode() == GameMode::TimeTrail) {
        // Fractions are dropped: 42.9 s counts as 42. Lower is better and a tie is no record, so
        // against a best of 42 it is not a new best, while against 43 it is.
        const int seconds = static_cast<int>(std::trunc(BoardItems::ModeTime()));
        // A stored 0 is "no best time yet", so the first finished time is a new best.
        const int best = PrefData::HighScoreTime();
        return {seconds, best != 0 && best <= seconds, true};
    }
    // Equalling the stored score is not a new best either.
    return {mScore, PrefData::HighScore() >= mScore, false};
}

void Board::StoreRecords(const GameResult& result) const {
    if (!result.isModeTime) {
        if (PrefData::HighScore() < result.score) PrefData::SetHighScore(result.score);
    } else if (!result.isGameOver) {
        PrefData::SetHighScoreTime(result.score);
    }
}

void Board::ShowDialogGameOver() {
    // Raised first, so the comparison with kRatePlay below includes the game that has just ended.
    PrefData::Data::SetCountPlay(PrefData::Data::CountPlay() + 1);
    AdsManager* ads = AdsManager::Instance();
    const int32_t native = ads ? ads->GetShowNative() : -1;
    // Must be taken before StoreRecords; afterwards the stored best would already contain this
    // game and no result could count as new.
    const GameResult result = ResultOfGame();
    const bool offersRating =
        !PrefData::Data::RateApp() && PrefData::Data::CountPlay() == kRatePlay;
    // The rating offer wins over a native advertisement, because it needs the plain popup.
    if (native == -1 || offersRating)
        ShowResult<GameOverPopup>({}, result);
    else
        ShowResult<GameOverPopupWithAds>(native, result);
    StoreRecords(result);
    PrefData::SetReviveCount(0);
    // Ids without an achievement are skipped. StartGame zeroes these counters, so each value
    // covers one game only.
    StoreAchievementCounter(1, mCountDropEggRedEggs);
    StoreAchievementCounter(2, mCountCollectYellowEggs);
    StoreAchievementCounter(3, mCountCollectOrangeEggs);
    StoreAchievementCounter(9, mCountDynomtieCombo);
    StoreAchievementCounter(12, mCountUseItemBoom);
}
