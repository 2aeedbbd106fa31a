// A launch as a player sees it: the splash, the home screen, a mode and a difficulty, the game.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TestCaseNames.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "game/board/Board.h"
#include "game/flow/Global.h"
#include "game/flow/ShellTestSupport.h"
#include "game/flow/screens/SplashScene.h"

namespace {

using shell_test::kGamePlay;
using shell_test::kHome;
using shell_test::kLogo;
using shell_test::Shell;

// Steps a fresh shell through the splash frame by frame, reading the bar between frames, then
// checks what the home scene finds once the splash is gone.
TEST(ShellFlowTest, SplashFillsItsBarEveryFrameOfTheHoldThenHomeTakesOver) {
    Shell shell;
    shell.Harness().LoadScene(kLogo);
    auto* splash = shell.World().FindComponent<SplashScene>();
    ASSERT_NE(splash, nullptr);
    const engine::UiImage* fill = splash->progress.Get();
    ASSERT_NE(fill, nullptr);
    const double shown = engine::Time::Now();

    float previous = fill->fillAmount;
    int frames = 0;
    // The limit of 120 frames ends the loop when the splash never leaves, so the scene check after
    // it fails instead of the test hanging.
    while (shell.ActiveScene() == kLogo && frames < 120) {
        shell.Step();
        // The fill image belongs to the splash, which is gone after the switch, so the loop has to
        // leave before reading it again.
        if (shell.ActiveScene() != kLogo) break;
        ++frames;
        // Every frame of the hold brings a report of the whole load, and the bar closes in on it.
        EXPECT_GT(fill->fillAmount, previous) << frames;
        EXPECT_LT(fill->fillAmount, 1) << frames;
        previous = fill->fillAmount;
    }
    ASSERT_EQ(shell.ActiveScene(), kHome);
    EXPECT_GE(engine::Time::Now() - shown, 0.5);
    EXPECT_GT(previous, 0.9f);
    EXPECT_EQ(shell.World().FindComponent<SplashScene>(true), nullptr);
    EXPECT_EQ(Global::Instance()->AppState(), AppState::OnLoading);
    EXPECT_FALSE(shell.CoverShown());
}

// One way into the game: the two buttons to tap, and the mode, stored level and board settings
// that must follow.
struct PlayCase {
    const char* modeButton;
    const char* levelButton;
    GameMode mode;
    int level;
    int colours;
    int rows;  // 0: rows without end
};

// Lets a case print as, for example, "BtnEndless / BtnHard".
std::ostream& operator<<(std::ostream& out, const PlayCase& c) {
    return out << c.modeButton << " / " << c.levelButton;
}

class ShellPlayTest : public ::testing::TestWithParam<PlayCase> {};

// The level is stored and the cover is up as soon as the second tap returns. The board is looked
// at only after play has begun, within 240 steps, when the cover must be down again.
TEST_P(ShellPlayTest, ModeAndDifficultyStartTheGameBehindTheCover) {
    const PlayCase& c = GetParam();
    Shell shell;
    shell.StartAtHome();
    shell.Tap(c.modeButton);
    shell.Step(45);  // the popup has scaled in
    shell.Tap(c.levelButton);
    EXPECT_EQ(PrefData::LevelMode(), c.level);
    EXPECT_TRUE(shell.CoverShown());

    ASSERT_TRUE(shell.Harness().StepUntil([] { return GameManager::IsPlaying(); }, 240));
    EXPECT_EQ(shell.ActiveScene(), kGamePlay);
    EXPECT_FALSE(shell.CoverShown());
    EXPECT_EQ(Global::Instance()->AppState(), AppState::OnIngame);
    EXPECT_EQ(Global::Instance()->GameData().GameMode(), c.mode);
    Board* board = Board::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mNumber_Color_Random, c.colours);
    if (c.rows > 0) {
        EXPECT_EQ(board->mNumberRowsInMod, c.rows);
    }
}

// Colours depend on mode and level together: the hard level gives 6 in endless but 9 in time
// trail, where the rows also drop from 60 to 15.
INSTANTIATE_TEST_SUITE_P(
    Choices, ShellPlayTest,
    ::testing::Values(PlayCase{"BtnEndless", "BtnHard", GameMode::Endless, 3, 6, 0},
                      PlayCase{"BtnEndless", "BtnEasy", GameMode::Endless, 1, 3, 0},
                      PlayCase{"BtnTimeTrail", "BtnEasy", GameMode::TimeTrail, 1, 5, 60},
                      PlayCase{"BtnTimeTrail", "BtnHard", GameMode::TimeTrail, 3, 9, 15}),
    PrintedCaseName());

}  // namespace
