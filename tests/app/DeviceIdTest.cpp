/*
 * Checks which device id a start settles on, given the machine's id file, an id kept in the data
 * folder and the records already saved. The fixtures set up the two files in temporary folders,
 * call app::DeviceIdentifier and then look at the id, the error and what is left on disk. Most
 * tests describe the records with a small function that says how many an id can read; the last
 * fixture enciphers real ones and reads them back. Throughout, a start either gets an id that fits
 * the records or reports an error with an empty id.
 */
#include "app/DeviceId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/prefs/PrefsTestSupport.h"
#include "game/save/SaveTestSupport.h"
#include "game/save/SecurePlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::Names;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;
using ::testing::HasSubstr;

constexpr const char* kMachineId = "4c4c4544004d3510804bb4c04f564433";

constexpr const char* kOtherId = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

// Saved records that only `writer` reads; none when it is empty.
app::SavedRecords RecordsWrittenBy(const std::string& writer) {
    // The writer's id reads the full count and any other id reads none. An empty writer gives a
    // count of zero, which is a first start with nothing saved.
    const size_t count = writer.empty() ? 0 : 37;
    return {count, [writer, count](const std::string& id) { return id == writer ? count : 0; }};
}

// Keeps the machine's folder apart from the data folder, so a test can check that nothing but the
// kept id appears beside the records.
class DeviceIdTest : public ::testing::Test {
  protected:
    fs::path MachineIdFile() const { return machine.Path() / "machine-id"; }
    fs::path Kept() const { return data.Path() / "device-id"; }
    app::DeviceId Identify(const app::SavedRecords& records = RecordsWrittenBy("")) const {
        return app::DeviceIdentifier(MachineIdFile(), data.Path(), records);
    }

    TempFolder machine;
    TempFolder data;
};

TEST_F(DeviceIdTest, TheMachineIdIsUsedAndKeptBesideTheRecords) {
    WriteFile(MachineIdFile(), std::string(kMachineId) + "\n");
    const app::DeviceId id = Identify();
    EXPECT_EQ(id.id, kMachineId);
    EXPECT_TRUE(id.error.empty());
    // The id itself comes back without the line break, while the kept file ends with one.
    EXPECT_EQ(ReadFile(Kept()), std::string(kMachineId) + "\n");
}

struct NoMachineIdCase {
    const char* name;
    // Puts something at the machine id's path.
    std::function<void(const fs::path&)> make;

    friend void PrintTo(const NoMachineIdCase& c, std::ostream* os) { *os << c.name; }
};

class NoMachineIdTest : public DeviceIdTest,
                        public ::testing::WithParamInterface<NoMachineIdCase> {};

// Every record is enciphered under this id: it must be the same at every start.
TEST_P(NoMachineIdTest, AMadeUpIdIsKeptDurablyAndComesBackAtTheNextStart) {
    GetParam().make(MachineIdFile());
    const app::DeviceId first = Identify();
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(first.id.size(), 32u);
    EXPECT_EQ(ReadFile(Kept()), first.id + "\n");
    // The exact list of names also shows that no temporary file stays behind after the id is
    // written.
    EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"device-id"});

    // Nothing is changed between the two starts, so an id made up anew at each start would fail
    // here.
    EXPECT_EQ(Identify().id, first.id);
}

// The last three entries can hang or exhaust a careless reader: opening a fifo can wait for a
// writer, /dev/zero never ends, and the sparse file claims 64 GiB. The start has to get past each
// of them and make up an id.
INSTANTIATE_TEST_SUITE_P(
    MachineIds, NoMachineIdTest,
    ::testing::Values(NoMachineIdCase{"Missing", [](const fs::path&) {}},
                      NoMachineIdCase{"TooShort", [](const fs::path& f) { WriteFile(f, "abc\n"); }},
                      NoMachineIdCase{"FirstBootPlaceholder",
                                      [](const fs::path& f) { WriteFile(f, "uninitialized\n"); }},
                      NoMachineIdCase{"NotHexadecimal",
                                      [](const fs::path& f) {
                                          // At 31 characters this is longer than the 16 that
                                          // IsRealId accepts, so its letters and dashes are what
                                          // rule it out, not its length.
                                          WriteFile(f, "this-is-not-a-machine-id-at-all\n");
                                      }},
                      NoMachineIdCase{"Fifo", prefs_test::MakeFifo},
                      NoMachineIdCase{
                          "LinkToDevZero",
                          [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
                      NoMachineIdCase{"Sparse64GiB",
                                      [](const fs::path& f) {
                                          WriteFile(f, "");
                                          // Growing the file this way sets its size without
                                          // writing the bytes. The 64 is made a uintmax_t before
                                          // the shift because 64 << 30 does not fit a 32-bit int.
                                          fs::resize_file(f, uintmax_t{64} << 30);
                                      }}),
    [](const auto& info) { return info.param.name; });

// The kept id has no line break here and must not gain one: an id that is good already is read
// without rewriting its file.
TEST_F(DeviceIdTest, AKeptIdIsUsedAsItIs) {
    WriteFile(Kept(), kOtherId);
    EXPECT_EQ(Identify().id, kOtherId);
    EXPECT_EQ(ReadFile(Kept()), kOtherId);
}

TEST_F(DeviceIdTest, AnEmptyKeptIdAndLeftoverTemporaryFilesAreReplacedByOneGoodFile) {
    WriteFile(Kept(), "");
    // This is a leftover of a write that was cut short. The name list below proves that it is
    // removed, not just passed over.
    WriteFile(data.Path() / "device-id.tmp-Qw3rTy", "half");
    const app::DeviceId id = Identify();
    ASSERT_TRUE(id.error.empty()) << id.error;
    EXPECT_EQ(ReadFile(Kept()), id.id + "\n");
    EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"device-id"});
}

TEST_F(DeviceIdTest, AnIdThatCannotBeKeptStopsTheStart) {
    app::DeviceId id;
    {
        // The inner block ends `fullDisk` before the checks, so writes fail only during the start
        // itself.
        const prefs_test::WritesFail fullDisk;
        id = Identify();
    }
    EXPECT_TRUE(id.id.empty());
    EXPECT_THAT(id.error, HasSubstr("cannot keep the device id"));
    EXPECT_THAT(id.error, HasSubstr(Kept().string()));
    // Not even a partial file may remain, or the next start would find a damaged id in place of
    // none.
    EXPECT_TRUE(Names(data.Path()).empty());
}

struct UnreadableKeptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Set for the case that depends on permission bits, which do not keep root from reading a
    // file.
    bool needsBindingPermissions = false;

    friend void PrintTo(const UnreadableKeptCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableKeptIdTest : public DeviceIdTest,
                             public ::testing::WithParamInterface<UnreadableKeptCase> {};

// A new id would make every saved record unreadable, so the start stops and the file stays.
TEST_P(UnreadableKeptIdTest, StopsTheStartAndLeavesTheFile) {
    if (GetParam().needsBindingPermissions && !prefs_test::PermissionsBind())
        GTEST_SKIP() << "permission bits do not stop root";
    GetParam().make(Kept());
    // A plain read could wait on the fifo and would never end on /dev/zero, so the state before
    // and after is compared through Snapshot.
    const std::string before = prefs_test::Snapshot(Kept());

    const app::DeviceId id = Identify();
    EXPECT_TRUE(id.id.empty());
    EXPECT_THAT(id.error, HasSubstr("cannot read the device id"));
    EXPECT_EQ(prefs_test::Snapshot(Kept()), before);
}

INSTANTIATE_TEST_SUITE_P(
    KeptIds, UnreadableKeptIdTest,
    ::testing::Values(UnreadableKeptCase{"Fifo", prefs_test::MakeFifo},
                      UnreadableKeptCase{
                          "LinkToDevZero",
                          [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
                      UnreadableKeptCase{"Huge",
                                         [](const fs::path& f) {
                                             WriteFile(f, "");
                                             fs::resize_file(f, uintmax_t{64} << 30);
                                         }},
                      UnreadableKeptCase{"NoReadPermission",
                                         [](const fs::path& f) {
                                             WriteFile(f, "a1b2c3d4");
                                             // Taking away the file's own permissions does not
                                             // stop its removal later, as deleting a file depends
                                             // on the folder's permissions.
                                             fs::permissions(f, fs::perms::none);
                                         },
                                         true}),
    [](const auto& info) { return info.param.name; });

// One mix of the two id files together with the id that wrote the records. The test expects
// `writer` to be the id chosen, whichever file holds it.
struct ReadableCase {
    const char* name;
    // What the machine id file and the kept id file hold; no file when empty.
    std::optional<std::string> machineId;
    // No value means that there is no kept file at all, which differs from a file holding only
    // blanks or zero bytes.
    std::optional<std::string> keptId;
    // Which id wrote the records.
    std::string writer;
    // The kept file afterwards.
    std::string keptAfter;

    friend void PrintTo(const ReadableCase& c, std::ostream* os) { *os << c.name; }
};

class ReadableRecordsTest : public DeviceIdTest,
                            public ::testing::WithParamInterface<ReadableCase> {};

// Under any other id every record saved so far reads as a default, and records saved meanwhile
// become unreadable once the old id is back.
TEST_P(ReadableRecordsTest, TheIdThatWroteTheRecordsIsUsedAndKept) {
    const ReadableCase& c = GetParam();
    if (c.machineId) WriteFile(MachineIdFile(), *c.machineId);
    if (c.keptId) WriteFile(Kept(), *c.keptId);

    const app::DeviceId id = Identify(RecordsWrittenBy(c.writer));
    ASSERT_TRUE(id.error.empty()) << id.error;
    EXPECT_EQ(id.id, c.writer);
    EXPECT_EQ(ReadFile(Kept()), c.keptAfter);
}

const std::string kKeptLine = std::string(kOtherId) + "\n";
const std::string kMachineLine = std::string(kMachineId) + "\n";

// "MachineIdChanged" and "KeptIdOfAnotherStore" have the same two files and differ only in who
// wrote the records. The first must stay with the kept id, the second must take the machine's and
// rewrite the kept file, so neither file simply wins over the other.
INSTANTIATE_TEST_SUITE_P(
    Ids, ReadableRecordsTest,
    ::testing::Values(
        ReadableCase{"PlaceholderMachineId", "uninitialized\n", kKeptLine, kOtherId, kKeptLine},
        ReadableCase{"ShortMachineId", "abc123\n", kKeptLine, kOtherId, kKeptLine},
        ReadableCase{"MachineIdChanged", kMachineLine, kKeptLine, kOtherId, kKeptLine},
        ReadableCase{"BlankKeptId", kMachineLine, "   \n", kMachineId, kMachineLine},
        ReadableCase{"NulFilledKeptId", kMachineLine, std::string(32, '\0'), kMachineId,
                     kMachineLine},
        ReadableCase{"NoKeptIdYet", kMachineLine, std::nullopt, kMachineId, kMachineLine},
        ReadableCase{"KeptIdOfAnotherStore", kMachineLine, kKeptLine, kMachineId, kMachineLine}),
    [](const auto& info) { return info.param.name; });

// Both files hold well-formed ids, but the records belong to a third. Picking either would hide
// the saved records, so the start reports an error and the kept file stays as it was.
TEST_F(DeviceIdTest, RecordsThatNeitherIdReadsStopTheStartAndChangeNothing) {
    WriteFile(MachineIdFile(), kMachineLine);
    WriteFile(Kept(), kKeptLine);
    const app::DeviceId id = Identify(RecordsWrittenBy("00112233445566778899aabbccddeeff"));
    EXPECT_TRUE(id.id.empty());
    EXPECT_THAT(id.error, HasSubstr("no longer has"));
    EXPECT_THAT(id.error, HasSubstr(Kept().string()));
    EXPECT_EQ(ReadFile(Kept()), kKeptLine);
}

// The whole way, with records enciphered under the machine's id: whatever became of the ids, a
// start either reads them under their own id or does not start.
class RealRecordsTest : public prefs_test::FixedDeviceTest {
  protected:
    // The records are written under the machine's id, then the preferences go back to memory and
    // the fixture's own identifier returns. Start therefore has to choose the id itself and read
    // the records from the folder again.
    void SetUp() override {
        FixedDeviceTest::SetUp();
        UseIdentifier(kMachineId);
        engine::Prefs().Open(data.Path());
        SecurePlayerPrefs::SetInt("HIGH_SCORE", 4321);
        SecurePlayerPrefs::SetInt("ID_Char3ID_PIECE_CHAR0", 1);
        engine::Prefs().OpenInMemory();
        UseIdentifier(kIdentifier);
    }

    // The id a start picks, and the best score it then reads.
    std::pair<app::DeviceId, int32_t> Start() {
        const app::DeviceId id =
            app::DeviceIdentifier(MachineIdFile(), data.Path(), app::SavedRecordsIn(data.Path()));
        // A stopped start returns before the preferences are opened, so it cannot write to them.
        // The -1 is also what GetInt falls back to below, and neither can be mistaken for the
        // saved 4321.
        if (!id.error.empty()) return {id, -1};
        UseIdentifier(id.id);
        engine::Prefs().Open(data.Path());
        const int32_t best = SecurePlayerPrefs::GetInt("HIGH_SCORE", -1);
        // Going back to memory leaves the folder's preferences closed, so the next Start opens
        // them anew.
        engine::Prefs().OpenInMemory();
        return {id, best};
    }

    fs::path MachineIdFile() const { return machine.Path() / "machine-id"; }
    fs::path Kept() const { return data.Path() / "device-id"; }

    TempFolder machine;
    TempFolder data;
};

TEST_F(RealRecordsTest, ThePlaceholderAShortAndABlankIdEachKeepTheRecordsReadable) {
    WriteFile(MachineIdFile(), kMachineLine);
    // This first start also keeps the machine's id in the data folder. The rounds that follow
    // depend on it, as their machine id files hold nothing usable.
    EXPECT_EQ(Start().second, 4321);
    for (const char* machineId : {"uninitialized\n", "abc\n", ""}) {
        WriteFile(MachineIdFile(), machineId);
        EXPECT_EQ(Start().second, 4321) << machineId;
    }
    WriteFile(MachineIdFile(), kMachineLine);
    // Now the roles are swapped: the kept id is blank and the machine's is good again, so the
    // start must use that one and repair the kept file.
    WriteFile(Kept(), "  \n");
    EXPECT_EQ(Start().second, 4321);
    EXPECT_EQ(ReadFile(Kept()), kMachineLine);
}

// No start has run before this one, so there is no kept id and the machine's file holds only a
// placeholder, while the records already exist.
TEST_F(RealRecordsTest, WithNeitherIdTheStartStopsInsteadOfWritingUnderANewOne) {
    WriteFile(MachineIdFile(), "uninitialized\n");
    const std::string before = ReadFile(data.Path() / "preferences.json");
    const auto [id, best] = Start();
    EXPECT_THAT(id.error, HasSubstr("no longer has"));
    EXPECT_EQ(ReadFile(data.Path() / "preferences.json"), before);
    // A made-up id must not be kept either, since it could not read the records that are there.
    EXPECT_FALSE(fs::exists(Kept()));
}

// The shortest id accepted here has 16 digits, in capitals; 15 digits are too few and 65 too many.
// "0123456789abcdeg" has the right length but ends in a letter that is not a hexadecimal digit,
// and 32 spaces fail the same way.
TEST(RealIdTest, OnlyHexadecimalIdsOfAUsableLengthCount) {
    EXPECT_TRUE(app::IsRealId(kMachineId));
    EXPECT_TRUE(app::IsRealId("0123456789ABCDEF"));
    for (const char* notAnId : {"", "uninitialized", "0123456789abcde", "0123456789abcdeg",
                                "                                "})
        EXPECT_FALSE(app::IsRealId(notAnId)) << notAnId;
    EXPECT_FALSE(app::IsRealId(std::string(65, 'a')));
    // The string is built by length because a literal passed as a C string would end at its first
    // zero byte and test only the empty id.
    EXPECT_FALSE(app::IsRealId(std::string(32, '\0')));
}

}  // namespace
