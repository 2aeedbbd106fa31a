/*
 * Checks what a preference store keeps on disk and what it does with a file it cannot fully read,
 * may not write or fails to save. Values usually go in through one store and are read back through
 * a second one opened on the same folder, so that the file is tested and not the first store's
 * memory. Bad files are planted at the store's path before it opens, and the log is captured from
 * before the step expected to report. The parameterised suites build on the same fixture and run
 * one body over many kinds of file.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/files/DurableFile.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::LogCapture;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;
using ::testing::HasSubstr;

// Finds the copies that opening a damaged file leaves beside it, recognised by the start of their
// names. The order is that of the directory, which is unspecified, so callers must not rely on it.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder.Path() / engine::PreferenceStore::kFileName; }

    TempFolder folder;
};

TEST_F(PreferenceStoreTest, SecondStoreOnTheFolderReadsEveryTypeExactly) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Values that a careless text form would lose: a negative zero, a number near the largest
    // float, the smallest subnormal, and infinities and NaN, for which JSON has no number.
    const std::vector<float> floats = {
        0.1f, -0.0f, 3.4e38f, -1.4e-45f, kInf, -kInf, std::numeric_limits<float>::quiet_NaN()};
    const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    {
        engine::PreferenceStore writer(folder.Path());
        for (size_t i = 0; i < floats.size(); ++i)
            writer.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < ints.size(); ++i) writer.SetInt("i" + std::to_string(i), ints[i]);
        writer.SetString("text", "Trứng khủng long \"1,0\"\n");
        writer.SetString("empty", "");
    }

    engine::PreferenceStore reader(folder.Path());
    for (size_t i = 0; i < floats.size(); ++i) {
        // Bits are compared because == would accept 0.0 for -0.0 and would reject NaN even against
        // itself. The default 9.0 is not among the values, so a missing entry cannot pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(reader.GetFloat("f" + std::to_string(i), 9.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(reader.GetInt("i" + std::to_string(i), 9), ints[i]);
    EXPECT_EQ(reader.GetString("text"), "Trứng khủng long \"1,0\"\n");
    // GetString gives "" for a missing key too, so only HasKey shows that the empty text was
    // stored.
    EXPECT_TRUE(reader.HasKey("empty"));
    // Seven floats, four ints and the two texts make 13 keys.
    EXPECT_EQ(reader.Keys().size(), floats.size() + ints.size() + 2);
    // With exceptions turned off, the parser returns a discarded value on bad input, so this
    // proves that the file is proper JSON even with infinities and NaN stored.
    EXPECT_FALSE(nlohmann::json::parse(ReadFile(File()), nullptr, false).is_discarded());
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesGiveDefaults) {
    engine::PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetString("nothing"), "");
    EXPECT_EQ(store.GetInt("nothing", 7), 7);
    EXPECT_FALSE(store.HasKey("nothing"));

    store.SetString("mixed", "90");
    // Types are not converted: the text "90" does not read as the number 90.
    EXPECT_EQ(store.GetInt("mixed", 7), 7);
    EXPECT_EQ(store.GetFloat("mixed", 2.5f), 2.5f);
    // A key has one entry of one type. Setting an int replaces the text, which then reads as
    // missing.
    store.SetInt("mixed", 90);
    EXPECT_EQ(store.GetString("mixed"), "");
    EXPECT_EQ(store.GetFloat("mixed", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("mixed", 7), 90);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"mixed"});
}

TEST_F(PreferenceStoreTest, EverySetIsOnDiskBeforeItReturns) {
    engine::PreferenceStore store(folder.Path());
    store.SetInt("timeshowfull", 90);
    // The first store is still open and was not flushed, so a fresh store can find the value only
    // if the set itself wrote it.
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("timeshowfull"), 90);
    store.SetInt("timeshowfull", 30);
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("timeshowfull"), 30);
}

TEST_F(PreferenceStoreTest, InMemoryStoreLeavesTheFileAlone) {
    engine::PreferenceStore store(folder.Path());
    store.SetInt("kept", 1);
    const std::string before = ReadFile(File());

    store.OpenInMemory();
    // Going in-memory drops the entries read from the folder as well as the tie to its file.
    EXPECT_FALSE(store.HasKey("kept"));
    store.SetInt("kept", 2);
    EXPECT_EQ(store.GetInt("kept"), 2);
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_TRUE(store.FilePath().empty());
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndTheFileStaysValid) {
    engine::PreferenceStore store(folder.Path());
    store.SetString("good", "ok");
    LogCapture log;
    store.SetString("bad", std::string("\xff\xfe", 2));
    // 0xC3 starts a two-byte UTF-8 character whose second byte is absent. Keys are held to the
    // same rule as texts, so this makes the second of the two errors.
    store.SetInt(std::string("\xc3", 1), 1);

    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetString("good"), "ok");
}

// One kind of damage and what must survive it. `kept` is compared with Keys() element by element,
// so its order matters.
struct DamagedCase {
    const char* name;
    std::string contents;
    // The keys whose entries the damage missed.
    std::vector<std::string> kept;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFileTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, KeepsEveryEntryTheDamageMissedAndTheDamagedFileAside) {
    const std::string damaged = GetParam().contents;
    WriteFile(File(), damaged);

    LogCapture log;
    engine::PreferenceStore store(folder.Path());
    EXPECT_EQ(store.Keys(), GetParam().kept);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("[PreferenceStore]"));
    EXPECT_THAT(log.Errors()[0], HasSubstr("damaged"));
    // The count in the message has to match the entries really kept, zero included.
    EXPECT_THAT(log.Errors()[0],
                HasSubstr(fmt::format("entries read from it: {}", GetParam().kept.size())));

    const std::vector<fs::path> aside = AsideFiles(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr(aside[0].string()));
    // This set forces a save after the recovery. The save may replace the store's file but must
    // not touch the copy set aside, and the rescued entries must be in what it writes.
    store.SetInt("after", 1);
    EXPECT_EQ(ReadFile(aside[0]), damaged);
    engine::PreferenceStore next(folder.Path());
    EXPECT_EQ(next.GetInt("after"), 1);
    for (const std::string& key : GetParam().kept) EXPECT_TRUE(next.HasKey(key)) << key;
}

// A linear congruential generator with a fixed seed, so every run tests the same bytes. Unsigned
// arithmetic wraps at 2^32 by definition. The byte comes from bits 16 to 23 because the low bits
// of such a generator repeat quickly: the first state is 3554416254, which gives 0xDC.
std::string RandomBytes() {
    std::string bytes;
    uint32_t state = 12345;
    for (int i = 0; i < 300; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 16));
    }
    return bytes;
}

using Keys = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Truncated", R"({"HIGH": {"int": 5}, "LOW": {"in)", Keys{"HIGH"}},
        DamagedCase{"RandomBytes", RandomBytes(), Keys{}}, DamagedCase{"Empty", "", Keys{}},
        DamagedCase{"NotAnObject", R"([{"int": 5}])", Keys{}},
        DamagedCase{"TrailingGarbage", R"({"A": {"int": 1}, "B": {"int": 2}}}x)", Keys{"A", "B"}},
        DamagedCase{"Nul", std::string(R"({"A": {"int": 1},)") + '\0' + R"( "B": {"int": 2}})",
                    Keys{"A", "B"}},
        DamagedCase{"KeyNotUtf8",
                    "{\"A\": {\"int\": 1}, \"\xc1\": {\"int\": 2}, \"C\": {\"int\": 3}}",
                    Keys{"A", "C"}},
        DamagedCase{"ValueNotUtf8", "{\"A\": {\"string\": \"a\xb1\"}, \"B\": {\"string\": \"b\"}}",
                    Keys{"B"}},
        DamagedCase{"LoneSurrogate", R"({"A": {"string": "\ud800"}, "B": {"int": 2}})", Keys{"B"}},
        DamagedCase{"QuoteLost", R"({"A": {"int": 1}, B": {"int": 2}, "C": {"int": 3}})",
                    Keys{"A", "C"}},
        DamagedCase{"BraceLost", R"({"A": {"int": 1}, "B": {"int": 2, "C": {"int": 3}})",
                    Keys{"A", "C"}},
        DamagedCase{"ColonLost", R"({"A": {"int": 1}, "B" {"int": 2}, "C": {"int": 3}})",
                    Keys{"A", "C"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, EntriesThatDoNotReadAreKeptAsideWithTheFileAndTheRestLoads) {
    // The text is valid JSON, but three entries do not fit: 99999999999 exceeds the int32 maximum
    // of 2147483647, "bool" is no type of the store, and x is a bare number instead of an object.
    const std::string damaged =
        R"({"good": {"int": 5}, "huge": {"int": 99999999999}, "odd": {"bool": true}, "x": 1})";
    WriteFile(File(), damaged);

    LogCapture log;
    engine::PreferenceStore store(folder.Path());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
    EXPECT_EQ(store.GetInt("good"), 5);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("3 entries"));

    const std::vector<fs::path> aside = AsideFiles(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged);
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("good"), 5);
}

TEST_F(PreferenceStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    // The two openings follow each other closely, so the name of the second copy must differ from
    // the first even then.
    for (const char* damage : {"first damage", "second damage"}) {
        WriteFile(File(), damage);
        engine::PreferenceStore store(folder.Path());
    }

    std::vector<std::string> kept;
    for (const fs::path& file : AsideFiles(folder.Path())) kept.push_back(ReadFile(file));
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre("first damage", "second damage"));
}

}  // namespace

namespace {

using prefs_test::Names;
using prefs_test::Snapshot;
using prefs_test::WritesFail;

constexpr const char* kGoodStore = R"({"kept": {"int": 5}})";

// Something at the store's path that must be neither replaced nor changed. A `kept` of -1 is the
// default the test passes to GetInt and means that nothing could be read.
struct LeftAloneCase {
    const char* name;
    // Puts something at the store's path.
    std::function<void(const fs::path&)> make;
    // What the store reads from it.
    int32_t kept;
    bool needsBindingPermissions = false;

    friend void PrintTo(const LeftAloneCase& c, std::ostream* os) { *os << c.name; }
};

class StoreLeftAloneTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<LeftAloneCase> {};

// A file the store cannot read, or may not write, holds records it cannot see: replacing it
// would lose them. The store runs without saving and says so once.
TEST_P(StoreLeftAloneTest, RunsOnWhatItCanReadAndNeverReplacesTheFile) {
    // Root reads a file whatever its permission bits say, so the unreadable case would find the 5
    // and fail there.
    if (GetParam().needsBindingPermissions && !prefs_test::PermissionsBind())
        GTEST_SKIP() << "permission bits do not stop root";
    GetParam().make(File());
    // Some cases put a fifo or a link to /dev/zero here, which have no end to read up to as an
    // ordinary file has.
    const std::string before = Snapshot(File());

    LogCapture log;
    {
        engine::PreferenceStore store(folder.Path());
        EXPECT_EQ(store.GetInt("kept", -1), GetParam().kept);
        store.SetInt("new", 1);
        // The second set checks that the trouble is not reported again: opening and both sets
        // together may log one error.
        store.SetInt("new", 2);
        EXPECT_EQ(store.GetInt("new"), 2);
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("[PreferenceStore]"));
    // The file behind any link.
    EXPECT_THAT(log.Errors()[0], HasSubstr(engine::ResolveLinks(File()).string()));
    EXPECT_EQ(Snapshot(File()), before);
    EXPECT_TRUE(AsideFiles(folder.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreLeftAloneTest,
    ::testing::Values(
        LeftAloneCase{"Fifo", prefs_test::MakeFifo, -1},
        LeftAloneCase{"LinkToDevZero",
                      [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, -1},
        LeftAloneCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }, -1},
        LeftAloneCase{"ReadOnly",
                      [](const fs::path& f) {
                          WriteFile(f, kGoodStore);
                          // Renaming a new file over this one needs write permission on the
                          // folder, not on the file, so the bits alone would not prevent a
                          // replacement; the store has to respect them itself. The case also runs
                          // as root.
                          fs::permissions(f, fs::perms::owner_read | fs::perms::group_read);
                      },
                      5},
        LeftAloneCase{"NoReadPermission",
                      [](const fs::path& f) {
                          WriteFile(f, kGoodStore);
                          fs::permissions(f, fs::perms::none);
                      },
                      -1, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, ADamagedFileStaysInPlaceWhenItsRepairCannotBeSaved) {
    const std::string damaged = R"({"good": {"int": 5}, "odd": {"bool": true}})";
    WriteFile(File(), damaged);
    {
        const WritesFail fullDisk;
        // Declared after `fullDisk`, the store is destroyed before it, so whatever it does on
        // closing still meets failing writes.
        engine::PreferenceStore store(folder.Path());
        EXPECT_EQ(store.GetInt("good"), 5);
    }
    EXPECT_EQ(ReadFile(File()), damaged);
    // The copy aside exists although the repair failed, and the damaged file is still at its own
    // path with the same bytes.
    ASSERT_EQ(AsideFiles(folder.Path()).size(), 1u);
    EXPECT_EQ(ReadFile(AsideFiles(folder.Path())[0]), damaged);

    // The next start, with room on the disk, still has the records.
    engine::PreferenceStore next(folder.Path());
    EXPECT_EQ(next.GetInt("good"), 5);
    // A further store must find the entry again after `next` has dealt with the damage.
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("good"), 5);
}

TEST_F(PreferenceStoreTest, AFileOverTheSizeLimitCountsAsDamagedAndKeepsTheEntriesOfItsStart) {
    // Valid JSON: only its size is wrong.
    const std::string padded = "{\"kept\": {\"int\": 5}" +
                               std::string(engine::PreferenceStore::kMaxFileBytes, ' ') +
                               ", \"late\": {\"int\": 6}}";
    // The padding alone is as long as the limit, so "late" starts beyond it and is lost, while
    // "kept" lies in the first 19 bytes.
    WriteFile(File(), padded);

    LogCapture log;
    engine::PreferenceStore store(folder.Path());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("damaged"));
    ASSERT_EQ(AsideFiles(folder.Path()).size(), 1u);
    EXPECT_EQ(ReadFile(AsideFiles(folder.Path())[0]), padded);
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("kept"), 5);
}

TEST_F(PreferenceStoreTest, ASparse64GiBFileOpensAtOnceAndIsKeptAside) {
    WriteFile(File(), "");
    // Resizing sets the length without writing data, so the file takes hardly any room where
    // sparse files are supported. The uintmax_t matters: 64 << 30 is 68719476736, too large for a
    // 32-bit int.
    fs::resize_file(File(), uintmax_t{64} << 30);

    engine::PreferenceStore store(folder.Path());
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_EQ(AsideFiles(folder.Path()).size(), 1u);
    // The copy aside has the full length, and reading or copying 64 GiB to get there would stall
    // the test.
    EXPECT_EQ(fs::file_size(AsideFiles(folder.Path())[0]), uintmax_t{64} << 30);
    store.SetInt("after", 1);
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("after"), 1);
}

TEST_F(PreferenceStoreTest, ALinkedStoreIsWrittenWhereItPoints) {
    TempFolder elsewhere;
    const fs::path target = elsewhere.Path() / "my-records.json";
    WriteFile(target, kGoodStore);
    fs::create_symlink(target, File());
    {
        engine::PreferenceStore store(folder.Path());
        EXPECT_EQ(store.FilePath(), target);
        EXPECT_EQ(store.GetInt("kept"), 5);
        store.SetInt("new", 7);
    }
    // A rename onto the link's own path would have put an ordinary file in its place and left the
    // target with the old records.
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(fs::read_symlink(File()), target);
    const auto json = nlohmann::json::parse(ReadFile(target));
    EXPECT_EQ(json["new"]["int"], 7);
    // The save leaves neither a temporary file nor a previous generation in the folder the link
    // leads to.
    EXPECT_EQ(Names(elsewhere.Path()), std::vector<std::string>{"my-records.json"});
}

TEST_F(PreferenceStoreTest, TemporaryFilesOfAKilledSaveAreRemovedAtOpen) {
    WriteFile(File(), kGoodStore);
    // What a save killed halfway leaves behind. The store's own file is whole, so the fragment
    // goes without being read, and notes.txt, which is not the store's, stays.
    WriteFile(folder.Path() / "preferences.json.tmp-Xy12Zw", R"({"half": )");
    WriteFile(folder.Path() / "notes.txt", "mine");

    engine::PreferenceStore store(folder.Path());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>({"notes.txt", "preferences.json"}));
    EXPECT_EQ(store.GetInt("kept"), 5);
}

TEST_F(PreferenceStoreTest, DeferredSetsReachTheFileInOneWriteAtFlush) {
    engine::PreferenceStore store(folder.Path());
    store.BeginDeferredSaves();
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_FALSE(fs::exists(File()));

    // Flush writes at once but does not end the deferral, so the next BeginDeferredSaves is a
    // second, nested one.
    store.Flush();
    engine::PreferenceStore reader(folder.Path());
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_EQ(reader.GetString("b"), "two");

    // Nested deferrals save when the outermost ends.
    store.BeginDeferredSaves();
    store.SetInt("a", 3);
    // This closes the inner deferral only: the file still says a = 1 until the outer one ends and
    // saves the 3.
    store.EndDeferredSaves();
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("a"), 1);
    store.EndDeferredSaves();
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("a"), 3);
    // With no deferral left, a set is saved immediately again.
    store.SetInt("a", 4);
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("a"), 4);
}

TEST_F(PreferenceStoreTest, OpeningAnotherFolderFirstSavesTheDeferredChanges) {
    engine::PreferenceStore store(folder.Path());
    store.BeginDeferredSaves();
    store.SetInt("a", 1);
    TempFolder other;
    // The pending change belongs to the first folder and has to be written there before the store
    // lets go of it.
    store.Open(other.Path());
    store.OpenInMemory();
    // The deferral outlives both changes of storage, so its end still pairs with the Begin made on
    // the first folder.
    store.EndDeferredSaves();
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, AFailingDiskIsReportedOnceAndTheNextChangeSavesEverything) {
    engine::PreferenceStore store(folder.Path());
    store.SetInt("before", 1);
    LogCapture log;
    {
        // Two sets and a flush fail in this block, yet one error is expected in all.
        const WritesFail fullDisk;
        store.SetInt("during", 2);
        store.SetInt("during", 3);
        store.Flush();
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("Cannot save"));
    // The disk still has the last good save, while the open store remembers the unsaved value.
    EXPECT_FALSE(engine::PreferenceStore(folder.Path()).HasKey("during"));

    store.SetInt("after", 4);
    engine::PreferenceStore reader(folder.Path());
    EXPECT_EQ(reader.GetInt("before"), 1);
    // Saving "after" writes the whole store, so the last value set during the failure, 3, arrives
    // with it.
    EXPECT_EQ(reader.GetInt("during"), 3);
    EXPECT_EQ(reader.GetInt("after"), 4);
    // The failed attempts leave no temporary files. The previous generation comes from the save of
    // "after", which replaced that of "before".
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"preferences.json", "preferences.json.previous"}));
}

TEST_F(PreferenceStoreTest, AStoreGrownPastTheLimitIsNotSavedOverTheLastGoodFile) {
    engine::PreferenceStore store(folder.Path());
    store.SetInt("kept", 5);
    const std::string saved = ReadFile(File());

    LogCapture log;
    // The text alone is as long as the limit, so with its key and the JSON around it the file
    // would be too large, and a later opening would count it as damaged.
    store.SetString("huge", std::string(engine::PreferenceStore::kMaxFileBytes, 'x'));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("allowed"));
    EXPECT_EQ(ReadFile(File()), saved);
}

}  // namespace
