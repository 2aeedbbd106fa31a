/*
 * Checks bounded reading and atomic replacing of files on the real file system, each test in a
 * temporary folder of its own. A table drives the read: a row builds something at the path, and
 * the test compares the returned error code and the output string. The fixture tests then cover
 * replacing a file, clearing leftover temporary files and copying a damaged file aside. They list
 * the names in the folder as well as reading contents, so a stray file fails them too. The write
 * calls return an error code that is false on success, hence the ASSERT_FALSE around them.
 */
#include "engine/files/DurableFile.h"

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

// Small, so that rows can cheaply build a file of exactly this many bytes, which must be read, and
// one of 1001 bytes, which must not.
constexpr size_t kLimit = 1000;

struct ReadCase {
    const char* name;
    // Puts something at the path.
    std::function<void(const fs::path&)> make;
    std::error_code expected;
    std::string contents;
    // Set where the outcome depends on mode bits; root passes those checks, so the test skips the
    // row then.
    bool needsBindingPermissions = false;

    // GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
    // bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadRegularFileTest : public ::testing::TestWithParam<ReadCase> {};

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a plain
// open and read would hang on those rows instead of failing.
TEST_P(ReadRegularFileTest, ReadsOnlySmallRegularFilesAndNeverBlocks) {
    if (GetParam().needsBindingPermissions && !prefs_test::PermissionsBind())
        GTEST_SKIP() << "permission bits do not stop root";
    TempFolder folder;
    const fs::path file = folder.Path() / "saved.json";
    GetParam().make(file);

    // Starts filled so that error rows prove the string is emptied, and good rows prove it is
    // replaced and not appended to.
    std::string contents = "left from before";
    EXPECT_EQ(engine::ReadRegularFile(file, kLimit, contents), GetParam().expected);
    EXPECT_EQ(contents, GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReadRegularFileTest,
    ::testing::Values(
        ReadCase{"Missing", [](const fs::path&) {},
                 make_error_code(std::errc::no_such_file_or_directory), ""},
        ReadCase{"SmallFile", [](const fs::path& f) { WriteFile(f, "{}\n"); }, {}, "{}\n"},
        ReadCase{"AtTheLimit",
                 [](const fs::path& f) { WriteFile(f, std::string(kLimit, 'a')); },
                 {},
                 std::string(kLimit, 'a')},
        ReadCase{"OneByteOverTheLimit",
                 [](const fs::path& f) { WriteFile(f, std::string(kLimit + 1, 'a')); },
                 engine::FileReadError::TooLarge, ""},
        ReadCase{"Sparse64GiB",
                 [](const fs::path& f) {
                     // resize_file needs an existing file. Growing it leaves a hole, so 64 << 30
                     // bytes take almost no disk space where sparse files are supported.
                     WriteFile(f, "");
                     fs::resize_file(f, uintmax_t{64} << 30);
                 },
                 engine::FileReadError::TooLarge, ""},
        ReadCase{"FifoWithoutWriter", prefs_test::MakeFifo, engine::FileReadError::NotRegularFile,
                 ""},
        ReadCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                 engine::FileReadError::NotRegularFile, ""},
        ReadCase{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                 engine::FileReadError::NotRegularFile, ""},
        ReadCase{"LinkToAFile",
                 [](const fs::path& f) {
                     WriteFile(f.string() + ".real", "linked");
                     // The link text is relative and is resolved from the link's own folder, so
                     // only the file name is given.
                     fs::create_symlink(f.filename().string() + ".real", f);
                 },
                 {},
                 "linked"},
        ReadCase{"NoReadPermission",
                 [](const fs::path& f) {
                     WriteFile(f, "secret");
                     fs::permissions(f, fs::perms::none);
                 },
                 make_error_code(std::errc::permission_denied), "", true}),
    [](const auto& info) { return info.param.name; });

class AtomicWriteTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder.Path() / "saved.json"; }
    TempFolder folder;
};

TEST_F(AtomicWriteTest, ALinkStaysAndItsTargetGetsTheNewContents) {
    fs::create_directory(folder.Path() / "elsewhere");
    const fs::path target = folder.Path() / "elsewhere" / "real.json";
    WriteFile(target, "old");
    // A relative link again: the write has to resolve it against the link's folder, not against
    // the working directory.
    fs::create_symlink("elsewhere/real.json", File());

    ASSERT_FALSE(engine::WriteFileAtomically(File(), "new"));
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadFile(target), "new");
    // Neither folder may hold a temporary file afterwards, and the target keeps its own name.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>({"elsewhere", "saved.json"}));
    EXPECT_EQ(Names(target.parent_path()), std::vector<std::string>{"real.json"});
}

TEST_F(AtomicWriteTest, TheReplacedFileKeepsItsPermissions) {
    WriteFile(File(), "old");
    // This is mode 0644. A new file put in the old one's place brings its own mode, so the old
    // mode has to be carried over.
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
    fs::permissions(File(), shared);

    ASSERT_FALSE(engine::WriteFileAtomically(File(), "new"));
    EXPECT_EQ(fs::status(File()).permissions(), shared);
}

TEST_F(AtomicWriteTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    WriteFile(File(), "old");
    std::error_code err;
    {
        // The block ends the lifetime of fullDisk right after the write, so the checks below run
        // without it.
        const prefs_test::WritesFail fullDisk;
        err = engine::WriteFileAtomically(File(), "new");
    }
    EXPECT_TRUE(err);
    EXPECT_EQ(ReadFile(File()), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"saved.json"});
}

TEST_F(AtomicWriteTest, OnlyOurOwnLeftoverTemporaryFilesAreRemoved) {
    // Only the first two names go: they are saved.json.tmp- plus six letters or digits. The suffix
    // "ab" is too short, "Ab12Cd-mine" too long, and other.json belongs to another file.
    for (const char* name : {"saved.json.tmp-Ab12Cd", "saved.json.tmp-zzzzzz", "saved.json.tmp-ab",
                             "saved.json.tmp-Ab12Cd-mine", "other.json.tmp-Ab12Cd", "saved.json"})
        WriteFile(folder.Path() / name, "x");
    // "Folder" is six letters and fits the pattern, so this entry stays only because it is a
    // directory.
    fs::create_directory(folder.Path() / "saved.json.tmp-Folder");

    engine::RemoveLeftoverTemporaryFiles(File());
    EXPECT_EQ(Names(folder.Path()),
              std::vector<std::string>({"other.json.tmp-Ab12Cd", "saved.json",
                                        "saved.json.tmp-Ab12Cd-mine", "saved.json.tmp-Folder",
                                        "saved.json.tmp-ab"}));
}

TEST_F(AtomicWriteTest, ACopyAsideLeavesTheFileInPlaceAndSurvivesItsReplacement) {
    WriteFile(File(), "damaged");
    const std::string contents = "damaged";
    fs::path aside;
    ASSERT_FALSE(engine::KeepCopyAside(File(), &contents, aside));
    EXPECT_EQ(aside.parent_path(), folder.Path());
    EXPECT_THAT(aside.filename().string(), ::testing::StartsWith("saved.json.corrupt-"));
    EXPECT_EQ(ReadFile(File()), "damaged");

    // Replacing the original must not reach the copy, which still has to hold the damaged bytes.
    ASSERT_FALSE(engine::WriteFileAtomically(File(), "repaired"));
    EXPECT_EQ(ReadFile(aside), "damaged");
    fs::path second;
    ASSERT_FALSE(engine::KeepCopyAside(File(), &contents, second));
    // The same contents kept a second time get a new name, so an earlier copy is not overwritten.
    EXPECT_NE(second, aside);
}

}  // namespace
