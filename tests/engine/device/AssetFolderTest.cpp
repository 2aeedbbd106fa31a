/*
 * Builds small folder trees in a scratch folder and checks which asset folder the engine picks for
 * a program that sits in games/. Each layout runs as a test of its own: its folders and its
 * optional plain file are made first, then the answer is compared with the expected path. The last
 * two tests ask about the running test program itself and the build tree it lies in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

struct AssetLayout {
    const char* name;
    std::vector<const char*> folders;  // made under the scratch folder
    const char* expected;              // relative to the scratch folder
    const char* file = nullptr;        // a plain file made under the scratch folder
};

std::ostream& operator<<(std::ostream& out, const AssetLayout& layout) {
    return out << layout.name;
}

class AssetFolderTest : public testing::TestWithParam<AssetLayout> {
  protected:
    prefs_test::TempFolder root;
};

// The program's folder is always games/ under the scratch folder, as the games policy has it.
TEST_P(AssetFolderTest, IsFoundFromTheProgramsFolder) {
    const AssetLayout& layout = GetParam();
    fs::create_directories(root.Path() / "games");
    for (const char* folder : layout.folders) fs::create_directories(root.Path() / folder);
    if (layout.file) {
        // An output stream makes no folders, so the file's parents come first: share/games for
        // share/games/eggsling.
        fs::create_directories((root.Path() / layout.file).parent_path());
        std::ofstream(root.Path() / layout.file) << "not a folder";
    }
    // Paths compare by their elements, not by what they lead to on disk, so the expected one is
    // normalized first.
    EXPECT_EQ(engine::AssetFolderBeside(root.Path() / "games"),
              (root.Path() / layout.expected).lexically_normal());
}

// With neither place there, the installed one is still the answer. A plain file at
// share/games/eggsling does not count as a folder, so games/assets wins.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetFolderTest,
    testing::Values(AssetLayout{"Installed", {"share/games/eggsling/data"}, "share/games/eggsling"},
                    AssetLayout{"BuildTree", {"games/assets/data"}, "games/assets"},
                    AssetLayout{"InstalledWinsOverALeftoverLink",
                                {"share/games/eggsling/data", "games/assets/data"},
                                "share/games/eggsling"},
                    AssetLayout{"NoneNamesTheInstalledPlace", {}, "share/games/eggsling"},
                    AssetLayout{"AFileInTheInstalledPlace",
                                {"games/assets/data"},
                                "games/assets",
                                "share/games/eggsling"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExecutableFolderTest, IsTheFolderOfTheRunningProgram) {
    const fs::path folder = engine::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // Compares the folders themselves, so another spelling of the build folder, or a link to it,
    // passes too.
    EXPECT_TRUE(fs::equivalent(folder, EGGSLING_BUILD_DIR));
}

TEST(ExecutableFolderTest, TheBuildTreeFindsTheSourceAssets) {
    EXPECT_TRUE(fs::is_directory(engine::AssetFolderBeside(engine::ExecutableFolder()) / "data"));
}

}  // namespace
