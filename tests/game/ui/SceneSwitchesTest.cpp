// The ways out of a game in a run that opened straight on the game scene, without the splash.
#include "game/ui/SceneSwitches.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "TestCaseNames.h"
#include "game/board/Board.h"
#include "game/flow/Transition.h"
#include "game/scenes/GamePlayTestSupport.h"

namespace {

using gameplay_test::GamePlay;

struct SwitchCase {
    const char* name;
    std::function<void()> leave;
    int arrivesAt;
    bool playing;  // a new game runs once the scene is up
};

// Lets GoogleTest print a case by name; the std::function member has no readable form.
std::ostream& operator<<(std::ostream& out, const SwitchCase& c) {
    return out << c.name;
}

class SceneSwitchesTest : public ::testing::TestWithParam<SwitchCase> {
  protected:
    // A missing cover is recorded as a failure and reported as not shown, so the test goes on
    // without dereferencing null.
    bool CoverShown() {
        const Transition* cover = play.Harness().GetWorld().FindComponent<Transition>(true);
        EXPECT_NE(cover, nullptr);
        return cover && cover->group->ActiveSelf();
    }
    int ActiveScene() { return play.Harness().Scenes().ActiveScene().buildIndex; }

    GamePlay play;
};

TEST_P(SceneSwitchesTest, GoesBehindTheCoverWithoutAskingForMissingPieces) {
    const SwitchCase& c = GetParam();
    engine::testing::LogCapture log;
    // The id, not the build index, marks the change of scene: Replay arrives at the same index it
    // left, so comparing indexes would never show that a new scene was loaded.
    const int from = play.Harness().Scenes().ActiveScene().id;
    c.leave();
    play.Step();
    EXPECT_TRUE(CoverShown());

    ASSERT_TRUE(play.Harness().StepUntil(
        [&] { return play.Harness().Scenes().ActiveScene().id != from; }, 120));
    EXPECT_EQ(ActiveScene(), c.arrivesAt);
    play.StepSeconds(0.5);  // the cover's way out
    EXPECT_FALSE(CoverShown());
    // The board is checked first because a scene may have none; without one the case counts as not
    // playing.
    EXPECT_EQ(Board::Instance() && GameManager::IsPlaying(), c.playing);
    // The capture began before leaving, so this covers the whole switch, including the new scene's
    // start.
    EXPECT_EQ(log.Count("[Singleton]"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheGame, SceneSwitchesTest,
    ::testing::Values(SwitchCase{"Replay", ReloadGameScene, gameplay_test::kGamePlay, true},
                      SwitchCase{"Home", GoHomeWithInterstitial,
                                 static_cast<int>(SceneDefined::Index::Home), false}),
    PrintedCaseName());

}  // namespace
