#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PrefsTestSupport.h"
#include "engine/testing/Harness.h"
#include "host/LeaderboardStore.h"

namespace {

namespace fs = std::filesystem;
using host::LeaderboardStore;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;

std::vector<fs::path> AsideCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("leaderboards.json.corrupt-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

TEST(LeaderboardStoreTest, KeepsTheBestScoreOfEachBoardAcrossAReload) {
    TempFolder folder;
    {
        LeaderboardStore store(folder.Path());
        EXPECT_TRUE(store.Submit(0, 100, 1000));
        EXPECT_FALSE(store.Submit(0, 50, 1001));
        EXPECT_FALSE(store.Submit(0, 100, 1002));
        EXPECT_TRUE(store.Submit(0, 150, 1003));
        EXPECT_TRUE(store.Submit(4, 7, 1004));
    }
    LeaderboardStore reloaded(folder.Path());
    ASSERT_TRUE(reloaded.Best(0));
    EXPECT_EQ(reloaded.Best(0)->score, 150);
    EXPECT_EQ(reloaded.Best(0)->time, 1003);
    EXPECT_EQ(reloaded.Best(4)->score, 7);
    EXPECT_FALSE(reloaded.Best(1));
    ASSERT_EQ(reloaded.Boards().size(), 2u);
    EXPECT_EQ(reloaded.Boards()[0].board, 0);
    EXPECT_EQ(reloaded.Boards()[1].board, 4);
}

TEST(LeaderboardStoreTest, WithoutAFolderScoresStayInMemory) {
    LeaderboardStore store("");
    EXPECT_TRUE(store.Submit(2, 10, 1));
    EXPECT_EQ(store.Best(2)->score, 10);
    EXPECT_TRUE(store.File().empty());
}

struct DamageCase {
    std::string name;
    std::string contents;
    std::vector<int> boardsKept;
};

class LeaderboardDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(LeaderboardDamageTest, ADamagedFileIsLoggedKeptAsideAndReadAsFarAsPossible) {
    TempFolder folder;
    const fs::path file = folder.Path() / LeaderboardStore::kFileName;
    WriteFile(file, GetParam().contents);
    engine::testing::LogCapture log;
    LeaderboardStore store(folder.Path());
    EXPECT_TRUE(log.Contains("[GGHelper]") && log.Contains("is damaged"));
    std::vector<int> kept;
    for (const auto& entry : store.Boards()) kept.push_back(entry.board);
    EXPECT_EQ(kept, GetParam().boardsKept);

    const std::vector<fs::path> aside = AsideCopies(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), GetParam().contents);

    EXPECT_TRUE(store.Submit(9, 1, 5));
    EXPECT_EQ(LeaderboardStore(folder.Path()).Best(9)->score, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeaderboardDamageTest,
    ::testing::Values(
        DamageCase{"NotJson", "{\"boards\": {\"0\": {\"sco", {}},
        DamageCase{"Binary", std::string("\0\xff\xfe", 3), {}},
        DamageCase{"WrongShape", "[1, 2, 3]", {}},
        DamageCase{"BoardsNotAnObject", "{\"boards\": 12}", {}},
        DamageCase{"SomeBadBoards",
                   R"({"boards": {"0": {"score": 10, "time": 1}, "x": {"score": 3, "time": 1},
                       "2": {"score": "high", "time": 1}, "3": {"score": 99999999999, "time": 1},
                       "5": {"score": 4, "time": 2}}})",
                   {0, 5}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
