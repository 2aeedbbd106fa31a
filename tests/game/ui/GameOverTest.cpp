// The end of a game: grace time at the line, the revival offer or the game over, the result
// screens with their count, records, achievement counters and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include "EndOfPlayTestSupport.h"
#include "TestCaseNames.h"
#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "game/board/CameraEffect.h"
#include "game/collection/AchievementData.h"
#include "game/collection/TextInGame.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/items/ItemController.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/services/FakeDeviceHelper.h"
#include "game/sound/AudioClipDefine.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/GameOverPopupWithAds.h"
#include "game/ui/RateUsPopup.h"
#include "game/ui/RevivalPopup.h"

namespace {

using endofplay_test::Plays;
using endofplay_test::PushPastTheLine;
using endofplay_test::Showing;
using gameplay_test::GamePlay;

// Reads the counter through the achievement's own preference key. An unknown id gives -1, which
// can't be confused with a counter stored as 0.
int StoredCounter(int32_t id) {
    const AchievementInfor* achievement = AchievementData::Instance().GetAchievement(id);
    return achievement ? PrefData::GetInt(achievement->PrefKey) : -1;
}

// A result screen that is up, of either kind.
GameOverPopupBase* Result() {
    // The plain screen is looked for first, then the one with the advertisement; null means that
    // neither is showing. Tests use the shared base class when the kind doesn't matter.
    if (GameOverPopupBase* plain = Showing<GameOverPopup>()) return plain;
    return Showing<GameOverPopupWithAds>();
}

class GraceTimeTest : public ::testing::Test {
  protected:
    // Every test starts after one second of ordinary play, so the board is running before it is
    // pushed.
    GraceTimeTest() { play.StepSeconds(1); }
    GamePlay play;
};

TEST_F(GraceTimeTest, AShortVisitToTheLineOnlyWarns) {
    PushPastTheLine(play.GetBoard());
    // Clearing the history first makes sure that the warnings counted below were played during
    // this visit to the line.
    play.Harness().GetEngine().Audio().ClearPlayHistory();
    play.StepSeconds(1);
    EXPECT_GT(Plays(play.Harness(), AudioClipDefine::WARNING), 0);
    endofplay_test::LiftAboveTheLine(play.GetBoard());
    play.Step();
    // Leaving the line puts the full two seconds back within one frame, so short visits don't add
    // up to a loss.
    EXPECT_FLOAT_EQ(play.GetBoard().mTimeEndGame, 2);
    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_EQ(Showing<RevivalPopup>(), nullptr);
}

TEST_F(GraceTimeTest, TwoSecondsAtTheLineOfferTheRevival) {
    PushPastTheLine(play.GetBoard());
    // 1.8 s and then 1.8 + 0.4 = 2.2 s lie on either side of the two-second limit, so a grace time
    // that is clearly too short or too long fails.
    play.StepSeconds(1.8);
    EXPECT_TRUE(GameManager::IsPlaying());
    play.StepSeconds(0.4);
    // During the offer the game is neither playing nor over. The board also keeps the node that
    // crossed the line, which is its lowest one.
    EXPECT_TRUE(GameManager::IsState(GameState::None));
    EXPECT_NE(Showing<RevivalPopup>(), nullptr);
    EXPECT_EQ(play.GetBoard().nodeGameover, play.GetBoard().nodeMin);
}

TEST_F(GraceTimeTest, TheSecondLossEndsTheGameWithoutAnOffer) {
    // A revive count of 1 means the offer has been used in this game, so the next loss goes
    // straight to the game over.
    PrefData::SetReviveCount(1);
    PushPastTheLine(play.GetBoard());
    play.StepSeconds(2.2);
    EXPECT_TRUE(GameManager::IsState(GameState::Over));
    EXPECT_EQ(Showing<RevivalPopup>(), nullptr);
    // The delay of 2.5 s, then the result at once: no advertising plug-in answers here.
    play.StepSeconds(2.3);
    // The loss falls a little after 2 s and the delay runs from there: at 2.2 + 2.3 = 4.5 s the
    // result is still absent, and by 4.9 s it must be up.
    EXPECT_EQ(Result(), nullptr);
    play.StepSeconds(0.4);
    GameOverPopupBase* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->mScore, play.GetBoard().Score());
    // Ending the game clears the count, so the next game can offer a revival again.
    EXPECT_EQ(PrefData::ReviveCount(), 0);
    // The play screen dropped every egg left on the board.
    EXPECT_TRUE(play.GetBoard().dictionNode.empty());
}

// A push of the grid shakes the camera for 1.5 s; a game ending in that time still plays its
// own shake and drops every egg, and the dropped eggs earn nothing.
TEST(GameOverSequenceTest, AGameEndingDuringAPushShakeStillDropsEveryEgg) {
    GamePlay play;
    play.StepSeconds(1);
    ASSERT_FALSE(play.GetBoard().dictionNode.empty());
    CameraEffect::Instance()->EffCamera();
    play.StepSeconds(0.5);
    play.Harness().GetEngine().Audio().ClearPlayHistory();
    const int score = play.GetBoard().Score();
    // Measured from the push, the game ends at 0.5 s and the push's shake at 1.5 s. The check at
    // 0.5 + 1.2 = 1.7 s still finds eggs, and the one at 3.7 s finds none. The score was saved
    // before this call so that points for falling eggs would show up.
    GameManager::Instance()->GameOver(2.5f);
    play.StepSeconds(1.2);
    EXPECT_FALSE(play.GetBoard().dictionNode.empty());  // the push's shake ends first
    play.StepSeconds(2);
    EXPECT_TRUE(play.GetBoard().dictionNode.empty());
    EXPECT_EQ(Plays(play.Harness(), AudioClipDefine::ALLEGGSFALLDOWN), 1);
    EXPECT_EQ(play.GetBoard().Score(), score);
}

// One finished game against a stored best. The result is a float because the clock carries
// fractions, while scores and stored times are whole numbers.
struct RecordCase {
    std::string name;
    GameMode mode;
    int stored;      // best score, or best time (0: none yet)
    float result;    // points, or seconds on the clock
    bool newRecord;  // the title says so
    int storedAfter;
    std::string Name() const { return name; }
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class RecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, TheResultIsComparedWithTheBestBeforeItIsStored) {
    const RecordCase& c = GetParam();
    GamePlay play(gameplay_test::InMode(c.mode));
    Board& board = play.GetBoard();
    // Each mode keeps its best in its own preference and takes the result from its own place: the
    // item controller's clock for a time trial, the board's score for Endless.
    if (c.mode == GameMode::TimeTrail) {
        PrefData::SetHighScoreTime(c.stored);
        ItemController::Instance()->mTimeModeTime = c.result;
    } else {
        PrefData::SetHighScore(c.stored);
        board.mScore = static_cast<int>(c.result);
    }
    // The dialog is called directly and looked for without a step in between, so the popup has to
    // be up and filled in when the call returns.
    board.ShowDialogGameOver();
    GameOverPopupBase* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->mScore, static_cast<int>(c.result));
    // The title shows which way the comparison went. Had the new value been stored first, it would
    // be compared with itself and no result could count as a record.
    EXPECT_EQ(result->mTxtTitle->text,
              c.newRecord ? TextInGame::txtTileNewHighScore_EN : TextInGame::txtTitleGameOver_EN);
    EXPECT_EQ(c.mode == GameMode::TimeTrail ? PrefData::HighScoreTime() : PrefData::HighScore(),
              c.storedAfter);
}

// Endless needs a strictly higher score, a time trial a strictly lower time in whole seconds. So
// 42.9 becomes 42 and doesn't beat a stored 42, while 42.2 beats 50 and is stored as 42. A stored
// 0 means no time yet, so the first time is a record.
INSTANTIATE_TEST_SUITE_P(
    Results, RecordTest,
    ::testing::Values(RecordCase{"EndlessBelowTheBest", GameMode::Endless, 100, 50, false, 100},
                      RecordCase{"EndlessEqualToTheBest", GameMode::Endless, 100, 100, false, 100},
                      RecordCase{"EndlessAboveTheBest", GameMode::Endless, 100, 150, true, 150},
                      RecordCase{"FirstTimeEverIsTheBest", GameMode::TimeTrail, 0, 42.7f, true, 42},
                      RecordCase{"ShorterTimeReplacesIt", GameMode::TimeTrail, 50, 42.2f, true, 42},
                      RecordCase{"LongerTimeKeepsIt", GameMode::TimeTrail, 30, 42, false, 30},
                      RecordCase{"SameWholeSecondsKeepIt", GameMode::TimeTrail, 42, 42.9f, false,
                                 42}),
    PrintedCaseName());

TEST(GameOverDialogTest, StoresThisGamesCountersAndCountsThePlay) {
    GamePlay play;
    Board& board = play.GetBoard();
    // The five counters get different values, so a counter saved under the wrong achievement id
    // shows up in the checks below.
    board.mCountDropEggRedEggs = 4;
    board.mCountCollectYellowEggs = 5;
    board.mCountCollectOrangeEggs = 6;
    board.mCountDynomtieCombo = 2;
    board.mCountUseItemBoom = 3;
    PrefData::SetReviveCount(1);
    PrefData::Data::SetCountPlay(0);
    board.ShowDialogGameOver();
    EXPECT_EQ(StoredCounter(1), 4);
    EXPECT_EQ(StoredCounter(2), 5);
    EXPECT_EQ(StoredCounter(3), 6);
    EXPECT_EQ(StoredCounter(9), 2);
    EXPECT_EQ(StoredCounter(12), 3);
    // The dialog also closes the books on this game: the revive count returns to 0 and the play
    // count goes up by one.
    EXPECT_EQ(PrefData::ReviveCount(), 0);
    EXPECT_EQ(PrefData::Data::CountPlay(), 1);
}

// The play count here is the one before this game. The dialog adds one, so 2 stands for the third
// game.
struct ScreenCase {
    std::string name;
    int countPlayBefore;
    bool rated;
    bool nativeReady;
    bool withAds;
    std::string Name() const { return name; }
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class ResultScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ResultScreenTest, TheNativeAdvertisementGivesWayToTheRatingOfTheThirdGame) {
    const ScreenCase& c = GetParam();
    GamePlay play;
    ads_test::FakeAdsPlugin plugin;
    // Type 0 is made ready to match the step \"0\" given to the manager below. Without a ready
    // type the plain screen is expected.
    if (c.nativeReady) plugin.nativeReady = {0};
    AdsManager::Instance()->setStepShowNative("0", false);
    PrefData::Data::SetCountPlay(c.countPlayBefore);
    PrefData::Data::SetRateApp(c.rated);
    play.GetBoard().ShowDialogGameOver();
    play.Step();
    if (c.withAds) {
        GameOverPopupWithAds* popup = Showing<GameOverPopupWithAds>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->NativeType(), 0);
        EXPECT_EQ(plugin.Calls({"showAdsNative"}), std::vector<std::string>{"showAdsNative 0"});
    } else {
        EXPECT_NE(Showing<GameOverPopup>(), nullptr);
        EXPECT_TRUE(plugin.Calls({"showAdsNative"}).empty());
    }
}

// Only the third game of an unrated player gives up a ready advertisement: a count of 2 becomes 3
// and the plain screen opens. With the rating done, or with the count going from 3 to 4, the
// advertisement is shown.
INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenTest,
                         ::testing::Values(ScreenCase{"NoNativeAdvertisement", 0, false, false,
                                                      false},
                                           ScreenCase{"FirstGameWithNative", 0, false, true, true},
                                           ScreenCase{"ThirdGameNotRated", 2, false, true, false},
                                           ScreenCase{"ThirdGameRated", 2, true, true, true},
                                           ScreenCase{"FourthGameNotRated", 3, false, true, true}),
                         PrintedCaseName());

struct CountCase {
    std::string name;
    float value;
    bool time;
    std::string shown;
    std::string Name() const { return name; }
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class CountTextTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTextTest, ShowsTheWholeValue) {
    const CountCase& c = GetParam();
    EXPECT_EQ(c.time ? GameOverPopupBase::TimeText(c.value) : GameOverPopupBase::ScoreText(c.value),
              c.shown);
}

// Both texts drop fractions instead of rounding, so 59.9 s stays at 59 and doesn't turn into a
// minute. Seconds are padded to two digits and minutes are not: 125 = 2 * 60 + 5 gives \"2 : 05\".
INSTANTIATE_TEST_SUITE_P(Values, CountTextTest,
                         ::testing::Values(CountCase{"ScoreZero", 0, false, "0"},
                                           CountCase{"ScoreTruncated", 1234.9f, false, "1234"},
                                           CountCase{"TimeUnderAMinute", 59.9f, true, "0 : 59"},
                                           CountCase{"TimeWithPaddedSeconds", 125, true, "2 : 05"},
                                           CountCase{"TimeTenMinutes", 600, true, "10 : 00"}),
                         PrintedCaseName());

class ResultCountTest : public ::testing::Test {
  protected:
    // Brings the result up with its count just starting. The play count goes from 0 to 1, which
    // keeps the rating question away. An ASSERT can't be used in a constructor, so each test
    // checks the popup pointer itself.
    ResultCountTest() {
        PrefData::Data::SetCountPlay(0);
        PrefData::Data::SetRateApp(0);
        play.GetBoard().mScore = 300;
        play.GetBoard().ShowDialogGameOver();
        popup = Showing<GameOverPopup>();
    }
    GamePlay play;
    GameOverPopup* popup = nullptr;
};

TEST_F(ResultCountTest, TheButtonsWaitForTheCountToEnd) {
    ASSERT_NE(popup, nullptr);
    // Halfway through the two-second count the number must lie strictly between 0 and 300, and the
    // buttons must be locked. At 1 + 1.1 = 2.1 s the full score stands and they open.
    play.StepSeconds(1);
    EXPECT_FALSE(popup->btnTryAgain->Interactable());
    EXPECT_FALSE(popup->btnHome->Interactable());
    EXPECT_FALSE(popup->btnLeaderboard->Interactable());
    const int shown = std::stoi(popup->mTxtScore->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 300);
    play.StepSeconds(1.1);
    EXPECT_EQ(popup->mTxtScore->text, "300");
    EXPECT_TRUE(popup->btnTryAgain->Interactable());
    EXPECT_TRUE(popup->btnHome->Interactable());
    EXPECT_TRUE(popup->btnLeaderboard->Interactable());
    // The finished count must let go of its tween, not just stop changing the text.
    EXPECT_FALSE(popup->tween.has_value());
    EXPECT_EQ(Showing<RateUsPopup>(), nullptr);
}

TEST_F(ResultCountTest, TheThirdGameOfTheDayAsksForARatingOnTop) {
    ASSERT_NE(popup, nullptr);
    // The dialog has already counted this game, so the value is overwritten while the number is
    // still running. The question therefore depends on the count read when the number reaches its
    // end.
    PrefData::Data::SetCountPlay(3);
    play.StepSeconds(2.1);
    RateUsPopup* rate = Showing<RateUsPopup>();
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(popup->Object().ActiveInHierarchy());
    EXPECT_TRUE(popup->btnTryAgain->Interactable());
    // Closed without rating: asked again on another day's third game.
    endofplay_test::Tap(play, rate->btnNo.Get());
    endofplay_test::Tap(play, rate->btnClose.Get());
    play.StepSeconds(0.2);
    EXPECT_EQ(Showing<RateUsPopup>(), nullptr);
    EXPECT_FALSE(PrefData::Data::RateApp());
    EXPECT_EQ(PrefData::Data::CountPlay(), 3);
}

TEST_F(ResultCountTest, ARatedPlayersCountOfTheDayStartsOver) {
    ASSERT_NE(popup, nullptr);
    // Set after the dialog opened, so the rating is read at the end of the count. The play count
    // was 1 by then and must drop to 0.
    PrefData::Data::SetRateApp(1);
    play.StepSeconds(2.1);
    EXPECT_EQ(PrefData::Data::CountPlay(), 0);
}

TEST_F(ResultCountTest, TryAgainStartsANewGameInANewScene) {
    ASSERT_NE(popup, nullptr);
    // The weak pointer turns empty when the old scene's board is destroyed. Without it the wait
    // could end at once on the old board, since Board::Instance() is already set.
    const engine::Weak<Board> old = &play.GetBoard();
    play.StepSeconds(2.1);
    endofplay_test::Tap(play, popup->btnTryAgain.Get());
    ASSERT_TRUE(play.Harness().StepUntil(
        [&] { return !old && Board::Instance() && GameManager::IsPlaying(); }, 600));
    EXPECT_EQ(Board::Instance()->Score(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(PrefData::Data::CountPlay(), 1);
}

// How the player leaves the result screen with the native advertisement.
struct LeaveCase {
    std::string name;
    // A member of the base class, so one test body can call each way out on the popup with the
    // advertisement.
    void (GameOverPopupBase::*leave)();
    std::string Name() const { return name; }
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class NativeResultLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(NativeResultLeaveTest, TheAdvertisementGoesWithThePopup) {
    GamePlay play;
    ads_test::FakeAdsPlugin plugin;
    plugin.nativeReady = {0};
    AdsManager::Instance()->setStepShowNative("0", false);
    PrefData::Data::SetCountPlay(0);
    play.GetBoard().ShowDialogGameOver();
    play.StepSeconds(2.1);
    GameOverPopupWithAds* popup = Showing<GameOverPopupWithAds>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(plugin.Calls({"removeNative"}).empty());
    (popup->*GetParam().leave)();
    // Checked before another frame runs: leaving must remove the advertisement during the call
    // itself, exactly once and with the type that was shown. The popup gets two frames to go.
    EXPECT_EQ(plugin.Calls({"removeNative"}), std::vector<std::string>{"removeNative 0"});
    play.Step(2);
    EXPECT_EQ(Showing<GameOverPopupWithAds>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, NativeResultLeaveTest,
                         ::testing::Values(LeaveCase{"Closed", &GameOverPopupBase::Hide},
                                           LeaveCase{"Replay", &GameOverPopupBase::Replay},
                                           LeaveCase{"Home", &GameOverPopupBase::GoHome}),
                         PrintedCaseName());

// The numbers of the device leaderboards: three endless ones, then three time-trial ones.
struct LeaderboardCase {
    // The submitted and opened texts are the calls as the fake helper records them, with the
    // leaderboard number at the end.
    std::string name;
    GameMode mode;
    int level;
    float result;  // points, or seconds on the clock
    std::string submitted, opened;
    std::string Name() const { return name; }
    friend void PrintTo(const LeaderboardCase& c, std::ostream* os) { *os << c.name; }
};

class LeaderboardTest : public ::testing::TestWithParam<LeaderboardCase> {};

TEST_P(LeaderboardTest, TheResultGoesToTheBoardOfItsModeAndDifficulty) {
    const LeaderboardCase& c = GetParam();
    GamePlay play(gameplay_test::InMode(c.mode));
    device_test::FakeDeviceHelper helper;
    // The difficulty is set after the scene is built, so the leaderboard number has to come from
    // the level in force when the result is handled.
    PrefData::SetLevelMode(c.level);
    PrefData::Data::SetCountPlay(0);
    if (c.mode == GameMode::TimeTrail)
        ItemController::Instance()->mTimeModeTime = c.result;
    else
        play.GetBoard().mScore = static_cast<int>(c.result);
    play.GetBoard().ShowDialogGameOver();
    // The score is sent when the two-second count ends: nothing at 1.9 s, exactly one call at 2.1
    // s.
    play.StepSeconds(1.9);
    EXPECT_TRUE(helper.calls.empty());
    play.StepSeconds(0.2);
    EXPECT_EQ(helper.calls, std::vector<std::string>{c.submitted});
    Result()->OpenLeaderBoard();
    EXPECT_EQ(helper.calls.back(), c.opened);
}

// The number is the level minus 1, plus 3 for a time trial: level 3 gives 2 in Endless and 5 in a
// time trial. A score of 0 is submitted as well, and 42.7 s is sent as 42.
INSTANTIATE_TEST_SUITE_P(
    Boards, LeaderboardTest,
    ::testing::Values(LeaderboardCase{"EndlessEasy", GameMode::Endless, 1, 300, "submitScore 300 0",
                                      "showLeaderBoard 0"},
                      LeaderboardCase{"EndlessHardScoreZero", GameMode::Endless, 3, 0,
                                      "submitScore 0 2", "showLeaderBoard 2"},
                      LeaderboardCase{"TimeTrailEasy", GameMode::TimeTrail, 1, 42.7f,
                                      "submitScore 42 3", "showLeaderBoard 3"},
                      LeaderboardCase{"TimeTrailHard", GameMode::TimeTrail, 3, 125,
                                      "submitScore 125 5", "showLeaderBoard 5"}),
    PrintedCaseName());

TEST(ResultHomeTest, HomeLeavesForTheHomeSceneAndAsksForAnInterstitialAfterTheFade) {
    GamePlay play;
    ads_test::FakeAdsPlugin plugin;
    plugin.fullReady = {0, 1};
    AdsManager::Instance()->mPreTimeAds = 0;  // long before the interval
    PrefData::Data::SetCountPlay(0);
    play.GetBoard().ShowDialogGameOver();
    play.StepSeconds(2.1);
    GameOverPopupBase* result = Result();
    ASSERT_NE(result, nullptr);
    endofplay_test::Tap(play, result->btnHome.Get());
    // The state is back to playing as soon as the button is tapped, before the home scene has
    // loaded.
    EXPECT_TRUE(GameManager::IsPlaying());
    constexpr int kHome = static_cast<int>(SceneDefined::Index::Home);
    ASSERT_TRUE(play.Harness().StepUntil(
        [&] { return play.Harness().Scenes().ActiveScene().buildIndex == kHome; }, 600));
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The wait starts once the home scene is active and lasts at most 300 frames. The count below
    // then makes sure that the advertisement was asked for only once.
    ASSERT_TRUE(
        play.Harness().StepUntil([&] { return !plugin.Calls({"showFullWithType"}).empty(); }, 300));
    EXPECT_EQ(plugin.Calls({"showFullWithType"}).size(), 1u);
}

// The interstitial before the result is on screen; its end is reported after `reportAfter`
// seconds, or never.
struct InterstitialCase {
    // Both times run from the moment the interstitial opens. An empty report time means that its
    // end is never reported.
    std::string name;
    std::optional<double> reportAfter;
    double resultAfter;  // seconds after the interstitial opened
    std::string Name() const { return name; }
    friend void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }
};

class InterstitialBeforeResultTest : public ::testing::TestWithParam<InterstitialCase> {};

TEST_P(InterstitialBeforeResultTest, TheResultIsShownOnceWhicheverComesFirst) {
    const InterstitialCase& c = GetParam();
    GamePlay play;
    ads_test::FakeAdsPlugin plugin;
    plugin.fullReady = {0, 1};
    PrefData::Data::SetCountPlay(0);
    GameManager::Instance()->GameOver(0.5f);
    play.StepSeconds(0.5);
    // The half-second delay has just passed, so the request must come within ten frames. Frame 1
    // of the loop below follows it directly.
    ASSERT_TRUE(
        play.Harness().StepUntil([&] { return !plugin.Calls({"showFullWithType"}).empty(); }, 10));
    std::optional<double> shownAt;
    // The loop runs ten seconds past the fallback wait. This leaves room for the report that comes
    // five seconds late and for a second result it might wrongly bring up.
    const double end = Board::kAdvertWaitSeconds + 10;
    for (int frame = 1; frame <= end * 60; ++frame) {
        // The report is sent just before its frame is stepped: for 3 s that is frame 180, so the
        // result is expected at 180 / 60 = 3 s.
        if (c.reportAfter && frame == static_cast<int>(*c.reportAfter * 60))
            AdsManager::Instance()->javaOnShowFull("7-1");
        play.Step();
        if (!shownAt && Result()) shownAt = frame / 60.0;
    }
    ASSERT_TRUE(shownAt.has_value());
    EXPECT_NEAR(*shownAt, c.resultAfter, 0.1);
    // Each result dialog adds one to the play count, so 1 proves that the report and the fallback
    // wait didn't both open it.
    EXPECT_EQ(PrefData::Data::CountPlay(), 1);
    EXPECT_NE(Result(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, InterstitialBeforeResultTest,
    ::testing::Values(InterstitialCase{"Dismissed", 3, 3},
                      InterstitialCase{"NeverReported", std::nullopt, Board::kAdvertWaitSeconds},
                      InterstitialCase{"ReportedAfterTheWait", Board::kAdvertWaitSeconds + 5,
                                       Board::kAdvertWaitSeconds}),
    PrintedCaseName());

struct SmallButtonsCase {
    std::string name;
    std::string language;
    bool nativeReady;
    std::string Name() const { return name; }
    friend void PrintTo(const SmallButtonsCase& c, std::ostream* os) { *os << c.name; }
};

class ResultSmallButtonsTest : public ::testing::TestWithParam<SmallButtonsCase> {
  protected:
    // The language belongs to the global device and would carry over into later tests. The
    // destructor puts it back even when an ASSERT has ended the test early.
    ~ResultSmallButtonsTest() override { engine::Device().language = "English"; }
};

// Home and the leaderboard sit side by side: one look, the leaderboard's capitals.
TEST_P(ResultSmallButtonsTest, HomeAndTheLeaderboardSpeakInOneLetterAndSize) {
    const SmallButtonsCase& c = GetParam();
    // Set before the play scene is built, so captions that are chosen on creation already use this
    // language.
    engine::Device().language = c.language;
    GamePlay play;
    ads_test::FakeAdsPlugin plugin;
    if (c.nativeReady) plugin.nativeReady = {0};
    AdsManager::Instance()->setStepShowNative("0", false);
    PrefData::Data::SetCountPlay(0);
    play.GetBoard().ShowDialogGameOver();
    play.Step();
    GameOverPopupBase* popup = Result();
    ASSERT_NE(popup, nullptr);
    // Makes sure that the intended layout is the one being measured; otherwise a case meant for
    // the advertisement could pass on the plain screen.
    ASSERT_EQ(Showing<GameOverPopupWithAds>() != nullptr, c.nativeReady);
    const auto caption = [](const engine::UiButton* button) {
        return button->Object().GetComponentInChildren<engine::UiText>();
    };
    const engine::UiText* home = caption(popup->btnHome.Get());
    const engine::UiText* leaderboard = caption(popup->btnLeaderboard.Get());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(leaderboard, nullptr);
    EXPECT_FLOAT_EQ(home->fontSize, leaderboard->fontSize);
    EXPECT_EQ(home->font, leaderboard->font);
    // The characters are taken as unsigned because Vietnamese captions contain bytes above 127,
    // and passing a negative value to std::islower is undefined.
    for (const engine::UiText* text : {home, leaderboard})
        EXPECT_TRUE(std::none_of(text->text.begin(), text->text.end(), [](unsigned char ch) {
            return std::islower(ch);
        })) << text->text;
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultSmallButtonsTest,
                         ::testing::Values(SmallButtonsCase{"PlainEnglish", "English", false},
                                           SmallButtonsCase{"WithAdvertEnglish", "English", true},
                                           SmallButtonsCase{"WithAdvertVietnamese", "Vietnamese",
                                                            true}),
                         PrintedCaseName());

// While the new scene loads the old one plays on; its cleared board must not end again.
TEST(TimeTrailEndTest, AClearedBoardEndsOnceEvenWhileTheReplayLoads) {
    GamePlay play(gameplay_test::InMode(GameMode::TimeTrail));
    PrefData::Data::SetCountPlay(0);
    play.StepSeconds(1);
    // The eggs are cleared here and the row counter is set to its limit below. Both are needed:
    // with rows still to come, an empty board would not be the end.
    GamePlayController::Instance()->EffectEatEggGameOver();
    play.GetBoard().mNumberRowsInMod = play.GetBoard().ROWS;  // no row left to come
    play.Step();
    EXPECT_TRUE(GameManager::IsState(GameState::Over));
    ASSERT_TRUE(play.Harness().StepUntil([] { return Result() != nullptr; }, 120));
    // The old board goes on updating until its scene is gone, and the weak pointer marks that
    // moment. The wait spans the whole load, the time in which the empty board could end a second
    // time.
    const engine::Weak<Board> old = &play.GetBoard();
    Result()->Replay();
    ASSERT_TRUE(play.Harness().StepUntil([&] { return !old && Board::Instance(); }, 600));
    // Every ending that shows a result adds one to the count, so 1 means that the old board ended
    // only once.
    EXPECT_EQ(PrefData::Data::CountPlay(), 1);
}

}  // namespace
