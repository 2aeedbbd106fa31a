// The revival offer: its countdown, the rewarded video through the advertising bridge, the
// notices, skipping, and a video that never reports back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EndOfPlayTestSupport.h"
#include "TestCaseNames.h"
#include "game/collection/AchievementData.h"
#include "game/collection/TextInGame.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/sound/AudioClipDefine.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/NotificationText.h"
#include "game/ui/RevivalPopup.h"

namespace {

using endofplay_test::Showing;
using endofplay_test::Tap;
using gameplay_test::GamePlay;

// Gives -1 when the achievement is missing. The revive test then compares -1 with -1 + 1 = 0 and
// fails, so missing data can't pass for an unchanged count.
int RevivesCounted() {
    const AchievementInfor* revives = AchievementData::Instance().GetAchievement(6);
    return revives ? PrefData::GetInt(revives->PrefKey) : -1;
}

// Empty unless the notice is visible in the whole hierarchy, so text left over in a hidden notice
// is not reported as shown.
std::string NoticeShown() {
    NotificationText* notice = NotificationText::Instance();
    if (!notice || !notice->text || !notice->text->Object().ActiveInHierarchy()) return "";
    return notice->text->text;
}

// Members are built in declaration order before the constructor body runs, so the game and the
// fake plugin both exist by the time the body loses the game.
class RevivalTest : public ::testing::Test {
  protected:
    // Loses a game to bring the offer up. The revive count is zeroed first, because a used revival
    // disables the revive button. The popup may still be null afterwards, and a constructor can't
    // hold a fatal assertion, so each test checks the pointer before using it.
    RevivalTest() {
        PrefData::SetReviveCount(0);
        AdsManager::Instance()->setStepShowGift("0", false);
        play.StepSeconds(1);
        endofplay_test::PushPastTheLine(play.GetBoard());
        play.StepSeconds(2.1);
        popup = Showing<RevivalPopup>();
    }

    // Plays the part of the video's report back to the game, then runs a frame. In these tests
    // "2-0" is followed by a halted countdown, "5-0" by a revival and "4-0" by the notice about an
    // unfinished video.
    void Deliver(const char* text) {
        AdsManager::Instance()->javaOnShowGift(text);
        play.Step();
    }

    GamePlay play;
    ads_test::FakeAdsPlugin plugin;
    RevivalPopup* popup = nullptr;
};

struct CountdownCase {
    std::string name;
    // Counted from the end of the fixture's constructor, when the offer has already been up for a
    // few frames. The cases keep clear of whole seconds for that reason: 2.9 leaves slightly under
    // 5.1 and shows "5", 3.1 leaves under 4.9 and shows "4" with the skip button.
    double seconds;
    std::string shown;
    bool skip;
    std::string Name() const { return name; }
    friend void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }
};

class RevivalCountdownTest : public RevivalTest,
                             public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(RevivalCountdownTest, ShowsTheWholeSecondsLeftAndTheSkipOnceFiveAreLeft) {
    const CountdownCase& c = GetParam();
    ASSERT_NE(popup, nullptr);
    play.StepSeconds(c.seconds);
    EXPECT_EQ(popup->mTxtSecond->text, c.shown);
    EXPECT_EQ(popup->btnSkip->Object().ActiveSelf(), c.skip);
    // The bar follows the exact time, not the rounded caption: with 4 of the 8 seconds left it is
    // half full.
    EXPECT_NEAR(popup->progress->fillAmount, popup->time / 8, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Times, RevivalCountdownTest,
                         ::testing::Values(CountdownCase{"Start", 0.1, "7", false},
                                           CountdownCase{"ThreeSecondsIn", 2.9, "5", false},
                                           CountdownCase{"FiveLeft", 3.1, "4", true},
                                           CountdownCase{"LastSecond", 7.5, "0", true}),
                         PrintedCaseName());

TEST_F(RevivalTest, RunningOutEndsTheGame) {
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GameManager::IsState(GameState::None));
    // Above 0.98 means that less than 0.16 of the 8 seconds has gone.
    EXPECT_GT(popup->progress->fillAmount, 0.98f);  // full when shown, a few frames ago
    play.StepSeconds(8.1);
    EXPECT_EQ(Showing<RevivalPopup>(), nullptr);
    EXPECT_LE(popup->progress->fillAmount, 0);
    EXPECT_TRUE(GameManager::IsState(GameState::Over));
    // The game over popup is waited for, as it need not appear in the same frame as the change to
    // the Over state.
    EXPECT_TRUE(play.Harness().StepUntil([] { return Showing<GameOverPopup>() != nullptr; }, 200));
}

TEST_F(RevivalTest, AVideoWatchedToTheEndRevives) {
    ASSERT_NE(popup, nullptr);
    // Must be set before the tap. With no gift ready the button shows a notice instead of starting
    // a video.
    plugin.giftReady = {0};
    Tap(play, popup->btnRevive.Get());
    EXPECT_EQ(plugin.Calls({"showGiftWithType"}), std::vector<std::string>{"showGiftWithType 0"});
    Deliver("2-0");
    const float left = popup->time;
    play.StepSeconds(3);
    EXPECT_FLOAT_EQ(popup->time, left);  // the countdown waits for the video
    const int counted = RevivesCounted();
    // Copied before the revival, as the comparison below needs the node where the game was lost.
    const Node reached = play.GetBoard().nodeGameover;
    Deliver("5-0");
    EXPECT_EQ(Showing<RevivalPopup>(), nullptr);
    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_EQ(PrefData::ReviveCount(), 1);
    EXPECT_EQ(RevivesCounted(), counted + 1);
    // No egg may remain within seven rows of the lost node. Had the game ended at row 2, an egg at
    // row 9 would fail and one at row 10 would pass.
    for (const auto& [cell, egg] : play.GetBoard().dictionNode)
        EXPECT_GT(cell.Y, reached.Y + 7) << cell.X << "," << cell.Y;
    EXPECT_GT(endofplay_test::Plays(play.Harness(), AudioClipDefine::REVIVAL), 0);
}

TEST_F(RevivalTest, NoVideoReadySaysSoAndTheCountdownGoesOn) {
    ASSERT_NE(popup, nullptr);
    Tap(play, popup->btnRevive.Get());
    EXPECT_EQ(NoticeShown(), TextInGame::NO_VIDEO_REWARD_EN);
    const float left = popup->time;
    play.StepSeconds(1);
    EXPECT_LT(popup->time, left);
}

TEST_F(RevivalTest, AVideoClosedEarlySaysSoAndTheOfferStays) {
    ASSERT_NE(popup, nullptr);
    plugin.giftReady = {0};
    Tap(play, popup->btnRevive.Get());
    Deliver("2-0");
    Deliver("4-0");
    EXPECT_EQ(NoticeShown(), TextInGame::NO_WATCH_FULL_VIDEO_REWARD_EN);
    EXPECT_NE(Showing<RevivalPopup>(), nullptr);
    // An unfinished video does not use up the revival, so the player can still try again.
    EXPECT_EQ(PrefData::ReviveCount(), 0);
    const float left = popup->time;
    play.StepSeconds(1);
    EXPECT_LT(popup->time, left);
}

// The countdown stands still while a video plays; one that never reports back must not trap
// the player, even when it started before the skip button showed.
TEST_F(RevivalTest, AVideoThatNeverReportsBackLeavesTheSkip) {
    ASSERT_NE(popup, nullptr);
    plugin.giftReady = {0};
    Tap(play, popup->btnRevive.Get());
    Deliver("2-0");
    // Far longer than the whole 8 second countdown, so an offer that is still open proves the
    // clock stood still.
    play.StepSeconds(20);
    ASSERT_NE(Showing<RevivalPopup>(), nullptr);
    Tap(play, popup->btnSkip.Get());
    play.Step();  // hidden at the end of a frame
    EXPECT_EQ(Showing<RevivalPopup>(), nullptr);
    EXPECT_TRUE(GameManager::IsState(GameState::Over));
}

TEST_F(RevivalTest, TheReviveButtonDoesNothingOnceARevivalWasUsed) {
    ASSERT_NE(popup, nullptr);
    plugin.giftReady = {0};
    // Raised only after the offer is on screen, so the check has to happen when the button is
    // pressed. A gift is ready too, which rules out a missing video as the reason that nothing
    // starts.
    PrefData::SetReviveCount(1);
    Tap(play, popup->btnRevive.Get());
    EXPECT_TRUE(plugin.Calls({"showGiftWithType"}).empty());
    EXPECT_EQ(NoticeShown(), "");
}

}  // namespace
