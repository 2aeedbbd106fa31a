/*
 * Checks where the device id comes from: a usable machine id first, then an id kept in the data
 * folder, and failing both a new one that is written there. Every test gets two fresh temporary
 * folders, one for the machine id and one for the data, and judges the id, the error and the files
 * left behind. The same kinds of awkward file are tried at both paths, because the outcomes
 * differ: a bad machine id is passed over, but a kept id that cannot be read stops the start.
 */
#include "app/DeviceSetup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::Names;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;
using ::testing::HasSubstr;

// 32 hexadecimal digits, the form systemd gives a machine id.
constexpr const char* kMachineId = "4c4c4544004d3510804bb4c04f564433";

class DeviceIdTest : public ::testing::Test {
  protected:
    fs::path MachineIdFile() const { return machine.Path() / "machine-id"; }
    fs::path Kept() const { return data.Path() / "device-id"; }
    // Nothing carries over between calls but the files, so a second call on the same folders acts
    // as the next start.
    app::DeviceId Identify() const { return app::DeviceIdentifier(MachineIdFile(), data.Path()); }

    TempFolder machine;
    TempFolder data;
};

TEST_F(DeviceIdTest, TheMachineIdComesFirstAndNothingIsKept) {
    // The file ends in a newline and the expected id does not, so it must be trimmed.
    WriteFile(MachineIdFile(), std::string(kMachineId) + "\n");
    const app::DeviceId id = Identify();
    EXPECT_EQ(id.id, kMachineId);
    EXPECT_TRUE(id.error.empty());
    EXPECT_TRUE(Names(data.Path()).empty());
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
    // A made-up id is as long as a machine id, 32 characters.
    EXPECT_EQ(first.id.size(), 32u);
    EXPECT_EQ(ReadFile(Kept()), first.id + "\n");
    // The exact list also shows that no temporary file stays behind.
    EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"device-id"});

    // The machine id is still unusable, so an equal id can only have come from the kept file.
    EXPECT_EQ(Identify().id, first.id);
}

// Each file would trap a careless read: opening a FIFO can block until a writer comes, /dev/zero
// never ends, and the sparse file takes almost no disk space but would fill the memory.
INSTANTIATE_TEST_SUITE_P(
    MachineIds, NoMachineIdTest,
    ::testing::Values(NoMachineIdCase{"Missing", [](const fs::path&) {}},
                      NoMachineIdCase{"TooShort", [](const fs::path& f) { WriteFile(f, "abc\n"); }},
                      NoMachineIdCase{"Fifo", prefs_test::MakeFifo},
                      NoMachineIdCase{
                          "LinkToDevZero",
                          [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
                      NoMachineIdCase{"Sparse64GiB",
                                      [](const fs::path& f) {
                                          WriteFile(f, "");
                                          // The shift is done in uintmax_t because 64 << 30 does
                                          // not fit an int.
                                          fs::resize_file(f, uintmax_t{64} << 30);
                                      }}),
    [](const auto& info) { return info.param.name; });

TEST_F(DeviceIdTest, AKeptIdIsUsedAsItIs) {
    // Written without a newline, so the second check shows that a good file is not rewritten even
    // to add one.
    WriteFile(Kept(), "a1b2c3d4e5f60718293a4b5c6d7e8f90");
    EXPECT_EQ(Identify().id, "a1b2c3d4e5f60718293a4b5c6d7e8f90");
    EXPECT_EQ(ReadFile(Kept()), "a1b2c3d4e5f60718293a4b5c6d7e8f90");
}

TEST_F(DeviceIdTest, AnEmptyKeptIdAndLeftoverTemporaryFilesAreReplacedByOneGoodFile) {
    // An empty file holds no id to lose, so it is replaced, unlike a file that cannot be read.
    WriteFile(Kept(), "");
    WriteFile(data.Path() / "device-id.tmp-Qw3rTy", "half");
    const app::DeviceId id = Identify();
    ASSERT_TRUE(id.error.empty()) << id.error;
    EXPECT_EQ(ReadFile(Kept()), id.id + "\n");
    EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"device-id"});
}

TEST_F(DeviceIdTest, AnIdThatCannotBeKeptStopsTheStart) {
    app::DeviceId id;
    {
        // The scope ends the simulated failure before the checks, which look at the folder under
        // normal conditions.
        const prefs_test::WritesFail fullDisk;
        id = Identify();
    }
    EXPECT_TRUE(id.id.empty());
    EXPECT_THAT(id.error, HasSubstr("cannot keep the device id"));
    EXPECT_THAT(id.error, HasSubstr(Kept().string()));
    // Not even a partial file may remain, or the next start could take it for a kept id.
    EXPECT_TRUE(Names(data.Path()).empty());
}

struct UnreadableKeptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Set for cases that rely on permission bits, which root can read past.
    bool needsBindingPermissions = false;

    friend void PrintTo(const UnreadableKeptCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableKeptIdTest : public DeviceIdTest,
                             public ::testing::WithParamInterface<UnreadableKeptCase> {};

// A new id would make every saved record unreadable, so the start stops and the file stays.
TEST_P(UnreadableKeptIdTest, StopsTheStartAndLeavesTheFile) {
    if (GetParam().needsBindingPermissions && !prefs_test::PermissionsBind())
        GTEST_SKIP() << "permission bits do not stop root";
    // No machine id is written in this suite, so the lookup has to turn to the kept file.
    GetParam().make(Kept());
    // Compared by snapshot, since a FIFO or /dev/zero has no contents that could be read to an
    // end.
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
                                             // The temporary folder can still be cleared, as
                                             // removing a file needs rights on its folder and not
                                             // on the file.
                                             fs::permissions(f, fs::perms::none);
                                         },
                                         true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
