// The play screen's top bar and the banner: the score and the pause button stay below a banner
// that was already up when the game's scene was built, as after a replay.
#include "game/flow/screens/GamePlayController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "TestCaseNames.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/ui/EndOfPlayTestSupport.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/PausePopup.h"
#include "game/ui/QuestionPopup.h"

namespace {

using endofplay_test::Showing;
using gameplay_test::GamePlay;
using gameplay_test::GamePlayOptions;

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
constexpr int kSafeTop = 132;

GamePlayOptions NotchedPhone() {
    GamePlayOptions options;
    options.screen.width = kWidth;
    options.screen.height = kHeight;
    options.screen.safeTop = kSafeTop;
    options.screen.safeBottom = 66;
    return options;
}

// How the player asks for the game again.
struct ReplayCase {
    std::string name;
    std::function<void(GamePlay&)> replay;
    std::string Name() const { return name; }
    friend void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }
};

void TryAgainOnTheResult(GamePlay& play) {
    PrefData::Data::SetCountPlay(0);
    play.GetBoard().ShowDialogGameOver();
    play.StepSeconds(2.1);  // the count, before the buttons work
    GameOverPopup* result = Showing<GameOverPopup>();
    ASSERT_NE(result, nullptr);
    endofplay_test::Tap(play, result->btnTryAgain.Get());
}

void YesToTheReplayQuestion(GamePlay& play) {
    play.Harness().PressBack();
    play.Step();
    PausePopup* pause = Showing<PausePopup>();
    ASSERT_NE(pause, nullptr);
    pause->Replay();
    play.Step();
    QuestionPopup* question = Showing<QuestionPopup>();
    ASSERT_NE(question, nullptr);
    question->OnButtonYes();
}

class BannerAfterReplayTest : public ::testing::TestWithParam<ReplayCase> {
  protected:
    BannerAfterReplayTest() : play(NotchedPhone()) {}

    // The plug-in says so when the banner appears, not when it is asked for again while up.
    void BannerAppears() {
        AdsManager::Instance()->javaOnShowBanner("");
        play.Step();
    }

    // The top bar's upper edge, in screen pixels from the bottom, against the banner's lower one.
    void ExpectTopBarBelowTheBanner() {
        const engine::UiRect* top = GamePlayController::Instance()->top.Get();
        ASSERT_NE(top, nullptr);
        const engine::Rect bar = top->ScreenRect();
        EXPECT_LE(bar.y + bar.height, kHeight - kSafeTop - plugin.bannerHeight + 0.5f);
    }

    GamePlay play;
    ads_test::FakeAdsPlugin plugin;
};

TEST_P(BannerAfterReplayTest, TheNewGamesTopBarIsBelowTheBanner) {
    play.StepSeconds(0.5);
    BannerAppears();
    ExpectTopBarBelowTheBanner();
    const engine::Weak<Board> old = &play.GetBoard();
    GetParam().replay(play);
    ASSERT_FALSE(HasFatalFailure());
    // The popups' going shows the banner again, in the old scene still.
    const size_t asked = plugin.Calls({"showBanner"}).size();
    ASSERT_TRUE(
        play.Harness().StepUntil([&] { return plugin.Calls({"showBanner"}).size() > asked; }, 10));
    BannerAppears();
    ASSERT_TRUE(play.Harness().StepUntil(
        [&] { return !old && Board::Instance() && GameManager::IsPlaying(); }, 600));
    play.StepSeconds(0.5);
    ExpectTopBarBelowTheBanner();
}

INSTANTIATE_TEST_SUITE_P(Replays, BannerAfterReplayTest,
                         ::testing::Values(ReplayCase{"TryAgain", TryAgainOnTheResult},
                                           ReplayCase{"ReplayQuestion", YesToTheReplayQuestion}),
                         PrintedCaseName());

}  // namespace
