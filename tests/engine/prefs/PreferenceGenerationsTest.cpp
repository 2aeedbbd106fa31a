// The store's file over time: the generation each save replaces, entries their owner can no
// longer read, and writes that reach the file from elsewhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::LogCapture;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;
using ::testing::HasSubstr;

// The fixture gives a test one folder and the two paths a store uses in it: the file it saves to,
// and the file that save replaced. Tests plant or damage these files directly and then open a
// store, because reading and recovery happen at opening.
class PreferenceGenerationsTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder.Path() / engine::PreferenceStore::kFileName; }
    fs::path Previous() const { return folder.Path() / engine::PreferenceStore::kPreviousFileName; }

    // Makes the entry of `key` unreadable in the file: its key is no longer UTF-8.
    void BreakEntry(const std::string& key) const {
        std::string text = ReadFile(File());
        // The quotes are part of the search, so that "a" does not match inside a longer key.
        const size_t at = text.find('"' + key + '"');
        // A failed ASSERT returns from this helper only; the calling test goes on with an
        // undamaged file.
        ASSERT_NE(at, std::string::npos) << key;
        // `at` is the opening quote, so `at + 1` is the first byte of the key. 0xC1 occurs nowhere
        // in valid UTF-8, and swapping one byte for one leaves the rest of the file where it was.
        text[at + 1] = static_cast<char>(0xC1);
        WriteFile(File(), text);
    }

    TempFolder folder;
};

TEST_F(PreferenceGenerationsTest, EachSaveKeepsTheFileItReplacesAsThePreviousGeneration) {
    engine::PreferenceStore store(folder.Path());
    store.SetInt("a", 1);
    // The first save finds no file to replace, so there is nothing to keep.
    EXPECT_FALSE(fs::exists(Previous()));
    store.SetInt("b", 2);
    const auto kept = nlohmann::json::parse(ReadFile(Previous()));
    EXPECT_EQ(kept, nlohmann::json::parse(R"({"a": {"int": 1}})"));
}

TEST_F(PreferenceGenerationsTest, EntriesADamagedFileLosesComeFromThePreviousGeneration) {
    {
        engine::PreferenceStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("b", 20);
        // This fourth save writes a, b and c, and the file it replaces, with a = 1 and b = 20,
        // becomes the previous generation.
        store.SetInt("c", 3);
    }
    BreakEntry("a");
    BreakEntry("b");

    // The capture starts before the store is built, since the report is logged while the file is
    // opened.
    LogCapture log;
    engine::PreferenceStore store(folder.Path());
    // The previous generation holds b as it was before its last change.
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 20);
    EXPECT_EQ(store.GetInt("c"), 3);
    ASSERT_EQ(log.Errors().size(), 1u);
    // Only c survives in the file itself; a and b are the two entries counted against the previous
    // generation's path in the next check.
    EXPECT_THAT(log.Errors()[0], HasSubstr("entries read from it: 1"));
    EXPECT_THAT(log.Errors()[0], HasSubstr(Previous().string() + ": 2"));
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("a"), 1);
}

TEST_F(PreferenceGenerationsTest, TheNewerReadableEntryWins) {
    {
        engine::PreferenceStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        // The file now holds b = 20 and the previous generation b = 2. Breaking a forces a look at
        // the older file, which must not bring the old b back.
        store.SetInt("b", 20);
    }
    BreakEntry("a");
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("b"), 20);
}

TEST_F(PreferenceGenerationsTest, ADamagedFileNeverBecomesThePreviousGeneration) {
    {
        engine::PreferenceStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
    }
    WriteFile(File(), "garbage");
    {
        engine::PreferenceStore store(folder.Path());
        // The second save left {a: 1} as the previous generation, and with the file unreadable
        // that is the sole source of a.
        EXPECT_EQ(store.GetInt("a"), 1);
        store.SetInt("c", 3);
    }
    // The previous generation is still the last good file, never the garbage.
    WriteFile(File(), "garbage again");
    engine::PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("a"), 1);
    // The save of c put it in the file alone, which the second garbage wiped out. Finding c here
    // would mean a save had put its own new contents in the previous generation.
    EXPECT_FALSE(store.HasKey("c"));
}

// Four outcomes of the check: x is refused in the file but has an acceptable older text, y is
// refused and has no older one, so it stays, n is no text, and z exists only in the previous
// generation, where it is refused, so it is not taken.
TEST_F(PreferenceGenerationsTest, EntriesTheCheckRefusesAreTakenFromThePreviousOrKeptAsTheyAre) {
    WriteFile(Previous(), R"({"x": {"string": "old"}, "z": {"string": "bad"}})");
    WriteFile(File(), R"({"x": {"string": "bad"}, "y": {"string": "bad"}, "n": {"int": 4}})");

    engine::PreferenceStore store;
    // The check has to be set before Open, which is why the store is built without a folder: the
    // entries are judged as they are read.
    store.SetTextCheck([](const std::string&, const std::string& text) { return text != "bad"; });
    store.Open(folder.Path());
    EXPECT_EQ(store.GetString("x"), "old");
    EXPECT_EQ(store.GetString("y"), "bad");
    EXPECT_EQ(store.GetInt("n"), 4);
    EXPECT_FALSE(store.HasKey("z"));
}

// KeysIn needs no open store. The file is cut off inside "broken", so that key is left out, while
// the intact "new" is joined by "old" from the previous generation.
TEST_F(PreferenceGenerationsTest, KeysInReadsBothGenerationsAndWritesNothing) {
    WriteFile(Previous(), R"({"old": {"int": 1}})");
    WriteFile(File(), R"({"new": {"int": 2}, "broken": {"in)");
    const std::string before = ReadFile(File());

    EXPECT_EQ(engine::PreferenceStore::KeysIn(folder.Path()),
              (std::vector<std::string>{"new", "old"}));
    EXPECT_EQ(ReadFile(File()), before);
    // Opening a store on a damaged file sets a copy aside; merely listing its keys must add no
    // file.
    EXPECT_EQ(prefs_test::Names(folder.Path()),
              (std::vector<std::string>{"preferences.json", "preferences.json.previous"}));
}

TEST_F(PreferenceGenerationsTest, ALinkToAFileWithNoEntriesIsNeverWrittenThrough) {
    TempFolder elsewhere;
    const fs::path notes = elsewhere.Path() / "notes.txt";
    WriteFile(notes, "my own notes, not a store");
    fs::create_symlink(notes, File());

    LogCapture log;
    {
        engine::PreferenceStore store(folder.Path());
        store.SetInt("new", 1);
        // The value lives on in memory although it cannot be saved.
        EXPECT_EQ(store.GetInt("new"), 1);
    }
    EXPECT_EQ(ReadFile(notes), "my own notes, not a store");
    // Neither a temporary file nor a copy may appear beside the file the link points to.
    EXPECT_EQ(prefs_test::Names(elsewhere.Path()), std::vector<std::string>{"notes.txt"});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("leaving it as it is"));
}

// Two stores on one file stand for another program writing it while the game runs.
TEST_F(PreferenceGenerationsTest, EntriesWrittenElsewhereMeanwhileAreNotOverwritten) {
    engine::PreferenceStore game(folder.Path());
    game.SetInt("score", 10);
    engine::PreferenceStore other(folder.Path());
    other.SetInt("piece", 1);
    other.SetInt("score", 15);

    // `game` still remembers score = 10 from its own save, yet has changed nothing but coins
    // since. Its save must take piece = 1 and score = 15 from the file and add coins = 3.
    game.SetInt("coins", 3);
    engine::PreferenceStore reader(folder.Path());
    EXPECT_EQ(reader.GetInt("piece"), 1);
    EXPECT_EQ(reader.GetInt("score"), 15);
    EXPECT_EQ(reader.GetInt("coins"), 3);
    // The save also brings the foreign entry into the memory of the store that saved.
    EXPECT_EQ(game.GetInt("piece"), 1);
}

TEST_F(PreferenceGenerationsTest, OfTwoWritesOfOneEntryTheLaterWins) {
    engine::PreferenceStore game(folder.Path());
    game.SetInt("score", 10);
    engine::PreferenceStore other(folder.Path());

    // Set here first, saved after the other write: the other write is newer.
    game.BeginDeferredSaves();
    game.SetInt("score", 11);
    // The pause sets the two writes clearly apart in time, so that their order is not in doubt.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    other.SetInt("score", 15);
    // The moment of the set counts, not that of the save: 11 was set before 15, so saving it now
    // must leave 15 in place.
    game.EndDeferredSaves();
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("score"), 15);

    // Set here after the other write: this one is newer.
    other.SetInt("score", 16);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // No deferral is open any more, so this set is saved at once, and as the later one it beats
    // 16.
    game.SetInt("score", 12);
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("score"), 12);
}

}  // namespace
