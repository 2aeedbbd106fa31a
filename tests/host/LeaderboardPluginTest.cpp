/*
 * Submits scores and opens boards through the game's helper, then checks what the leaderboard
 * plug-in stores, shows and draws. A score travels from the helper over the bridge to the
 * plug-in's store, which the board pages are built from. While a board is up it takes taps and the
 * back key, and the fixture's probe tells whether the game saw them. Board -1 stands for the list
 * of all boards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TestCaseNames.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "game/services/GameHelper.h"
#include "host/HostTestSupport.h"

namespace {

using host_test::HostFixture;

// The folder is declared first because the fixture is built with its path, and so it also outlives
// the plug-ins that write there.
class LeaderboardPluginTest : public ::testing::Test {
  protected:
    prefs_test::TempFolder folder;
    HostFixture f{HostFixture::Quick(), folder.Path()};
};

TEST_F(LeaderboardPluginTest, SubmittedScoresKeepTheBestPerBoardInTheDataFolder) {
    GameHelper::SumitScore(120, 1);
    GameHelper::SumitScore(80, 1);
    GameHelper::SumitScore(30, 4);
    // A second store opened on the same folder sees only what was written to disk. The lower 80
    // must not replace 120.
    host::LeaderboardStore reread(folder.Path());
    EXPECT_EQ(reread.Best(1)->score, 120);
    EXPECT_EQ(reread.Best(4)->score, 30);
}

TEST_F(LeaderboardPluginTest, AScoreForTheListOfAllBoardsIsNotKept) {
    engine::testing::LogCapture log;
    GameHelper::SumitScore(500, -1);
    EXPECT_TRUE(f.plugins->Leaderboards().Store().Boards().empty());
    EXPECT_TRUE(log.Contains("[GGHelper] Score 500 sent to no board"));
}

TEST_F(LeaderboardPluginTest, TheBoardScreenTakesTouchesUntilATapClosesIt) {
    GameHelper::SumitScore(120, 1);
    GameHelper::ShowLeardBoard(-1);
    EXPECT_EQ(f.plugins->Leaderboards().Shown(), -1);
    f.h.Step(3);
    // The tap that closes the screen must not leak into the game, neither its press nor its
    // release; only the next tap may be counted.
    f.Tap({540, 960});
    EXPECT_FALSE(f.plugins->Leaderboards().Modal());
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
    // Bars scale to the best score on the page: 50 against 100 gives half of 540, which is 270.
    // Alone on its page, the same 50 fills all 540.
    EXPECT_THAT(bars(all.list), ::testing::ElementsAre(540, 270));
    EXPECT_THAT(bars(one.list), ::testing::ElementsAre(540));
    EXPECT_TRUE(one.HasText());
}

struct BoardWordsCase {
    std::string name;
    std::string language;
    int board;
    int score;
    std::string title;  // the board's mode and difficulty
    std::string shownScore;
    std::string Name() const { return name; }
    friend void PrintTo(const BoardWordsCase& c, std::ostream* os) { *os << c.name; }
};

// Uses no data folder, so a case's only score is its own and the list of all boards has a single
// row. The destructor puts the global language back to English.
class LeaderboardWordsTest : public ::testing::TestWithParam<BoardWordsCase> {
  protected:
    ~LeaderboardWordsTest() override { engine::Device().language = "English"; }
    HostFixture f{HostFixture::Quick(), {}};
};

TEST_P(LeaderboardWordsTest, ABoardIsNamedByItsModeAndDifficulty) {
    const BoardWordsCase& c = GetParam();
    // The language changes after the plug-ins have started, so the page's words must be looked up
    // when it is shown.
    engine::Device().language = c.language;
    GameHelper::SumitScore(c.score, c.board);
    GameHelper::ShowLeardBoard(c.board);
    const host::LeaderboardPlugin::Page one = f.plugins->Leaderboards().ShownPage();
    EXPECT_EQ(one.title, c.title);
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_THAT(one.rows[0].label, ::testing::StartsWith(c.title + "  ("));
    EXPECT_EQ(one.rows[0].score, c.shownScore);

    GameHelper::ShowLeardBoard(-1);
    const host::LeaderboardPlugin::Page all = f.plugins->Leaderboards().ShownPage();
    EXPECT_NE(all.title, one.title);
    ASSERT_EQ(all.rows.size(), 1u);
    EXPECT_EQ(all.rows[0].label, one.rows[0].label);
}

// Boards 0 to 2 are Endless and the later ones here are Time Trial, whose score is shown as
// minutes and seconds: 125 is 2 * 60 + 5, so "2:05". Within a mode, difficulty rises with the
// number, so 4 is Medium and 5 is Hard.
INSTANTIATE_TEST_SUITE_P(
    Boards, LeaderboardWordsTest,
    ::testing::Values(
        BoardWordsCase{"EndlessEasy", "English", 0, 300, "Endless · Easy", "300"},
        BoardWordsCase{"EndlessHard", "English", 2, 4100, "Endless · Hard", "4100"},
        BoardWordsCase{"TimeTrialMedium", "English", 4, 125, "Time Trial · Medium", "2:05"},
        BoardWordsCase{"EndlessMediumVietnamese", "Vietnamese", 1, 50, "Vô tận · Vừa", "50"},
        BoardWordsCase{"TimeTrialHardVietnamese", "Vietnamese", 5, 600, "Tính giờ · Khó", "10:00"}),
    PrintedCaseName());

}  // namespace
