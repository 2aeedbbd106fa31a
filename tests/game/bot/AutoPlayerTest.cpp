#include "game/bot/AutoPlayer.h"

#include <gtest/gtest.h>

#include "app/GameStarter.h"
#include "game/scenes/GamePlayTestSupport.h"

namespace {

using gameplay_test::GamePlay;

class AutoPlayerTest : public ::testing::Test {
  protected:
    GamePlay play{gameplay_test::Unstarted()};
    app::GameStarter starter{play.Harness().GetEngine(), GameMode::Endless, 1};
    AutoPlayer bot{play.Harness().GetEngine(), 21};
};

TEST_F(AutoPlayerTest, ShootsThroughTheTouchScreen) {
    play.Step(600);
    ASSERT_TRUE(GameManager::IsPlaying());
    const BotStats stats = bot.Stats();
    EXPECT_GT(stats.shots, 3);
    EXPECT_TRUE(play.Shooter().FirstShoot());
    EXPECT_EQ(stats.frames, 600);
    EXPECT_EQ(stats.games, 1);
}

TEST_F(AutoPlayerTest, StartsANewGameAfterTheLastOneEnded) {
    play.Step(900);
    const engine::Weak<Board> first = Board::Instance();
    ASSERT_GT(first->Score(), 0);
    GameManager::Instance()->GameOver(2.5f);
    // A shot still in flight may land and score until the board goes with its scene.
    int firstScore = first->Score();
    ASSERT_TRUE(play.Harness().StepUntil(
        [&] {
            if (first) firstScore = first->Score();
            return !first && Board::Instance() && GameManager::IsPlaying();
        },
        600));
    EXPECT_EQ(Board::Instance()->Score(), 0);
    play.Step(600);
    const BotStats stats = bot.Stats();
    EXPECT_EQ(stats.games, 2);
    EXPECT_EQ(stats.score, firstScore + Board::Instance()->Score());
    EXPECT_TRUE(play.Shooter().FirstShoot());
}

TEST_F(AutoPlayerTest, LetsGoOfATouchWhenThePlayStops) {
    // Stop the play while the bot is in the middle of a gesture; the finger must come up so
    // the next game can be touched at all.
    ASSERT_TRUE(play.Harness().StepUntil([] { return engine::Input::TouchCount() == 1; }, 300));
    GameManager::SetState(GameState::Pausing);
    play.Step(3);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    GameManager::SetState(GameState::Playing);
    const int64_t shots = bot.Stats().shots;
    play.Step(400);
    EXPECT_GT(bot.Stats().shots, shots);
}

}  // namespace
