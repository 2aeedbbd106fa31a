/*
 * Sends scores and board requests through GameHelper and checks what the desktop leaderboard
 * plug-in stores, draws and does with input. Scores reach a store in a temporary folder, which a
 * test can read back with a second store. While the board screen is open it holds back touches and
 * the back key, which the fixture's probe would otherwise count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PrefsTestSupport.h"
#include "game/services/GameHelper.h"
#include "host/HostTestSupport.h"

namespace {

using host_test::HostFixture;

class LeaderboardPluginTest : public ::testing::Test {
  protected:
    // Declared before the fixture so that the folder is still there when the plug-ins shut down.
    prefs_test::TempFolder folder;
    HostFixture f{HostFixture::Quick(), folder.Path()};
};

TEST_F(LeaderboardPluginTest, SubmittedScoresKeepTheBestPerBoardInTheDataFolder) {
    GameHelper::SumitScore(120, 1);
    // Lower than the 120 already sent, so it must not replace it.
    GameHelper::SumitScore(80, 1);
    GameHelper::SumitScore(30, 4);
    host::LeaderboardStore reread(folder.Path());
    EXPECT_EQ(reread.Best(1)->score, 120);
    EXPECT_EQ(reread.Best(4)->score, 30);
}

TEST_F(LeaderboardPluginTest, AScoreForTheListOfAllBoardsIsNotKept) {
    engine::testing::LogCapture log;
    // -1 stands for all boards when showing, so there is no single board to keep a score under.
    GameHelper::SumitScore(500, -1);
    EXPECT_TRUE(f.plugins->Leaderboards().Store().Boards().empty());
    EXPECT_TRUE(log.Contains("[GGHelper] Score 500 sent to no board"));
}

TEST_F(LeaderboardPluginTest, TheBoardScreenTakesTouchesUntilATapClosesIt) {
    GameHelper::SumitScore(120, 1);
    GameHelper::ShowLeardBoard(-1);
    EXPECT_EQ(f.plugins->Leaderboards().Shown(), -1);
    f.h.Step(3);
    f.Tap({540, 960});
    EXPECT_FALSE(f.plugins->Leaderboards().Modal());
    // Covers both frames of the closing tap: lifting the finger must not reach the game either.
    EXPECT_EQ(f.probe->framesWithTouches, 0);
    f.Tap({540, 960});
    EXPECT_GT(f.probe->framesWithTouches, 0);
}

TEST_F(LeaderboardPluginTest, TheBackKeyClosesTheBoardScreenToo) {
    GameHelper::ShowLeardBoard(2);
    f.Back();
    EXPECT_FALSE(f.plugins->Leaderboards().Modal());
    EXPECT_EQ(f.probe->backPresses, 0);
}

TEST_F(LeaderboardPluginTest, OneBoardShowsOnlyItsOwnBar) {
    GameHelper::SumitScore(100, 1);
    GameHelper::SumitScore(50, 2);
    host_test::PaintTarget all, one;
    GameHelper::ShowLeardBoard(-1);
    f.plugins->Leaderboards().Draw(all.paint);
    GameHelper::ShowLeardBoard(2);
    f.plugins->Leaderboards().Draw(one.paint);
    // Bars are the only yellow quads; the longest is as long as the space for bars.
    auto bars = [](const engine::DrawList& list) {
        std::vector<float> lengths;
        for (const auto& c : list.commands)
            if (c.color == engine::Color::Rgb(0xf4d35e)) lengths.push_back(c.size.x);
        return lengths;
    };
    // Lengths are relative to the best score shown: 100 fills 540 and 50 gets 50 / 100 * 540 =
    // 270. Alone, board 2 is its own best and fills 540.
    EXPECT_THAT(bars(all.list), ::testing::ElementsAre(540, 270));
    EXPECT_THAT(bars(one.list), ::testing::ElementsAre(540));
    EXPECT_TRUE(one.HasText());
}

}  // namespace
