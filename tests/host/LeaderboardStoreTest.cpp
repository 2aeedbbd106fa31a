/*
 * Checks that the leaderboard store keeps the best score per board in a JSON file and protects
 * what it finds there. Opening a store reads the file, and an accepted score is saved at once, so
 * most tests check a save by opening a second store on the same folder. Damaged contents are
 * copied aside and the readable boards kept, after which saving goes on. A file the store cannot
 * read or may not write is left as it is, and scores then live in memory only.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/files/DurableFile.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/testing/Harness.h"
#include "host/LeaderboardStore.h"

namespace {

namespace fs = std::filesystem;
using host::LeaderboardStore;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;

// Matches by prefix, since the rest of a copy's name varies. The order of the result is whatever
// the folder iteration gives, so callers check the size before using an entry.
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
        // An equal score is not a new best, so it is refused and would not change the stored time
        // either. The entry read back later is the 150 with its time 1003.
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
    // An empty path means no file at all: File() stays empty while Submit and Best still work.
    LeaderboardStore store("");
    EXPECT_TRUE(store.Submit(2, 10, 1));
    EXPECT_EQ(store.Best(2)->score, 10);
    EXPECT_TRUE(store.File().empty());
}

struct DamageCase {
    std::string name;
    std::string contents;
    // Boards that must survive the damage, in the order Boards() returns them.
    std::vector<int> boardsKept;

    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class LeaderboardDamageTest : public ::testing::TestWithParam<DamageCase> {};

// The damage is dealt with in the constructor, so the log capture has to exist before the store
// does.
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
    // The copy must hold the original contents unchanged, including the boards that could not be
    // read.
    EXPECT_EQ(ReadFile(aside[0]), GetParam().contents);

    // Damage must not stop later saves: the new score has to be found by another store on the same
    // folder.
    EXPECT_TRUE(store.Submit(9, 1, 5));
    EXPECT_EQ(LeaderboardStore(folder.Path()).Best(9)->score, 1);
}

// In SomeBadBoards only 0 and 5 survive: "x" is not a board number, the score of 2 is text, and
// 99999999999 for board 3 is beyond the 2147483647 a 32-bit int can hold. The Binary case passes
// its length, because its leading zero byte would otherwise end the string at once.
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

constexpr const char* kOneBoard = R"({"boards": {"0": {"score": 10, "time": 1}}})";

struct LeftAloneCase {
    std::string name;
    // Puts something at the file's path.
    std::function<void(const fs::path&)> make;
    // The board 0 score read from it, if any.
    std::optional<int> best;
    // Root reads files whatever their permission bits say, so such a case proves nothing there and
    // is skipped.
    bool needsBindingPermissions = false;

    friend void PrintTo(const LeftAloneCase& c, std::ostream* os) { *os << c.name; }
};

class LeaderboardLeftAloneTest : public ::testing::TestWithParam<LeftAloneCase> {};

// Unlike damage, these cases must leave no trace on disk: no replacement and no copy aside. Submit
// still succeeds, but only in memory.
TEST_P(LeaderboardLeftAloneTest, ScoresStayInMemoryAndTheFileIsNeverReplaced) {
    if (GetParam().needsBindingPermissions && !prefs_test::PermissionsBind())
        GTEST_SKIP() << "permission bits do not stop root";
    TempFolder folder;
    const fs::path file = folder.Path() / LeaderboardStore::kFileName;
    GetParam().make(file);
    // Taken before the store opens, so it covers changes made by loading as well as by Submit.
    const std::string before = prefs_test::Snapshot(file);

    engine::testing::LogCapture log;
    LeaderboardStore store(folder.Path());
    // Best is asked twice so that a missing board becomes an empty optional, which can be compared
    // with the expected value.
    EXPECT_EQ(store.Best(0) ? std::optional<int>(store.Best(0)->score) : std::nullopt,
              GetParam().best);
    EXPECT_TRUE(store.Submit(3, 500, 9));
    EXPECT_EQ(store.Best(3)->score, 500);

    // One message for loading and submitting together; a failed save must not add another for each
    // score.
    EXPECT_EQ(log.Count("[GGHelper]"), 1);
    // The message names the resolved path, which for a link is the place it points to.
    EXPECT_TRUE(log.Contains(engine::ResolveLinks(file).string()));
    EXPECT_EQ(prefs_test::Snapshot(file), before);
    EXPECT_TRUE(AsideCopies(folder.Path()).empty());
}

// A read-only file still gives its score of 10. Renaming a new file over it would need only write
// access to the folder, so the store has to respect the file's own bits. This case has no
// permission flag and runs as root too.
INSTANTIATE_TEST_SUITE_P(
    Files, LeaderboardLeftAloneTest,
    ::testing::Values(LeftAloneCase{"Fifo", prefs_test::MakeFifo, std::nullopt},
                      LeftAloneCase{"LinkToDevZero",
                                    [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                                    std::nullopt},
                      LeftAloneCase{"ReadOnly",
                                    [](const fs::path& f) {
                                        WriteFile(f, kOneBoard);
                                        fs::permissions(f, fs::perms::owner_read);
                                    },
                                    10},
                      LeftAloneCase{"NoReadPermission",
                                    [](const fs::path& f) {
                                        WriteFile(f, kOneBoard);
                                        fs::permissions(f, fs::perms::none);
                                    },
                                    std::nullopt, true}),
    [](const auto& info) { return info.param.name; });

class LeaderboardFileTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder.Path() / LeaderboardStore::kFileName; }
    TempFolder folder;
};

TEST_F(LeaderboardFileTest, ADamagedFileStaysInPlaceWhenItsRepairCannotBeSaved) {
    const std::string damaged = R"({"boards": {"0": {"score": 10, "time": 1}, "x": 1}})";
    WriteFile(File(), damaged);
    {
        // Writes fail only within this block, so the last check below opens the folder with
        // working writes.
        const prefs_test::WritesFail fullDisk;
        LeaderboardStore store(folder.Path());
        EXPECT_EQ(store.Best(0)->score, 10);
    }
    EXPECT_EQ(ReadFile(File()), damaged);
    // Counted before another store is opened, because that one would meet the same damage again.
    ASSERT_EQ(AsideCopies(folder.Path()).size(), 1u);
    EXPECT_EQ(LeaderboardStore(folder.Path()).Best(0)->score, 10);
}

TEST_F(LeaderboardFileTest, ASparse64GiBFileCountsAsDamagedWithoutBeingRead) {
    WriteFile(File(), "");
    // Extends the empty file without writing data, so it takes hardly any disk space on file
    // systems with sparse files. The cast matters: 64 << 30 does not fit in a 32-bit int.
    fs::resize_file(File(), uintmax_t{64} << 30);

    engine::testing::LogCapture log;
    LeaderboardStore store(folder.Path());
    EXPECT_TRUE(store.Boards().empty());
    EXPECT_TRUE(log.Contains("is damaged"));
    ASSERT_EQ(AsideCopies(folder.Path()).size(), 1u);
    EXPECT_TRUE(store.Submit(1, 5, 2));
    EXPECT_EQ(LeaderboardStore(folder.Path()).Best(1)->score, 5);
}

TEST_F(LeaderboardFileTest, ALinkedFileIsWrittenWhereItPoints) {
    TempFolder elsewhere;
    const fs::path target = elsewhere.Path() / "scores.json";
    WriteFile(target, kOneBoard);
    fs::create_symlink(target, File());

    EXPECT_TRUE(LeaderboardStore(folder.Path()).Submit(2, 30, 4));
    // A save that renamed its new file onto the link would turn the link into a plain file and
    // leave the target outdated.
    EXPECT_TRUE(fs::is_symlink(File()));
    const LeaderboardStore reloaded(folder.Path());
    EXPECT_EQ(reloaded.Best(0)->score, 10);
    EXPECT_EQ(reloaded.Best(2)->score, 30);
    // Nothing but the target may remain there, so a temporary file used for the save has to be
    // gone.
    EXPECT_EQ(prefs_test::Names(elsewhere.Path()), std::vector<std::string>{"scores.json"});
}

TEST_F(LeaderboardFileTest, TemporaryFilesOfAKilledSaveAreRemovedAtStart) {
    WriteFile(File(), kOneBoard);
    WriteFile(folder.Path() / "leaderboards.json.tmp-a1B2c3", "{\"boa");

    // Opening the store is enough to clean up; no score is submitted. The half-written text must
    // not be taken for scores either.
    const LeaderboardStore store(folder.Path());
    EXPECT_EQ(prefs_test::Names(folder.Path()), std::vector<std::string>{"leaderboards.json"});
    EXPECT_EQ(store.Best(0)->score, 10);
}

}  // namespace
