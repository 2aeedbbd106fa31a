// A game sent to the background (a minimised or hidden window) stands still until it is back,
// and a game in play comes back on its pause popup, as a phone's app would.
#include "game/flow/BackgroundPause.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestCaseNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/AppLifecycle.h"
#include "engine/time/Time.h"
#include "game/flow/GameManager.h"
#include "game/ui/EndOfPlayTestSupport.h"
#include "game/ui/PausePopup.h"

namespace {

using endofplay_test::Showing;
using engine::AppEvent;
using engine::AppLifecycle;
using gameplay_test::GamePlay;

struct AwayCase {
    const char* name;
    GameMode mode;
    bool pauses;  // the tutorial has no pause
    friend std::ostream& operator<<(std::ostream& out, const AwayCase& c) { return out << c.name; }
};

// Where the grid's lowest egg is: the grid moves down with the descent.
float LowestEggY(Board& board) {
    board.GetRowMin();
    const Egg* lowest = board.EggAt(board.nodeMin);
    return lowest ? lowest->Object().Position().y : 0;
}

class BackgroundPauseTest : public ::testing::TestWithParam<AwayCase> {
  protected:
    BackgroundPauseTest() : play(gameplay_test::InMode(GetParam().mode)) { play.StepSeconds(0.5); }

    std::vector<std::string> Sounding() {
        return play.Harness().GetEngine().Audio().PlayingClips();
    }

    GamePlay play;
};

TEST_P(BackgroundPauseTest, StandsStillWhileAwayAndComesBackOnItsPause) {
    const AwayCase& c = GetParam();
    Board& board = play.GetBoard();
    ASSERT_TRUE(GameManager::IsPlaying());
    const float edge = LowestEggY(board);
    const double time = engine::Time::Now();

    AppLifecycle::Queue(AppEvent::Paused);
    play.StepSeconds(5);
    EXPECT_EQ(engine::Time::Now(), time);
    EXPECT_EQ(LowestEggY(board), edge);
    EXPECT_TRUE(Sounding().empty());  // the start of a game has its sound

    AppLifecycle::Queue(AppEvent::Resumed);
    play.StepSeconds(2);
    EXPECT_EQ(Showing<PausePopup>() != nullptr, c.pauses);
    EXPECT_EQ(GameManager::IsState(GameState::Pausing), c.pauses);
    EXPECT_EQ(engine::Time::TimeScale() == 0, c.pauses);
    EXPECT_EQ(engine::Time::Now() == time, c.pauses);
}

INSTANTIATE_TEST_SUITE_P(Modes, BackgroundPauseTest,
                         ::testing::Values(AwayCase{"TimeTrail", GameMode::TimeTrail, true},
                                           AwayCase{"Endless", GameMode::Endless, true},
                                           AwayCase{"Tutorial", GameMode::Tutorial, false}),
                         PrintedCaseName());

}  // namespace
