// The build installed into a scratch prefix runs on its own: from another folder, with no
// help from the build or source tree, and says so plainly when its assets are gone.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Installs the build once per suite into a temporary prefix, then checks the installed files and
// runs the installed programs through the shell. Shell hands back each command's exit code and
// output as a CommandRun, and SetUp holds every test to a successful install first. The prefix and
// the install result are static and shared by a suite's tests, so a test that moves something in
// the tree has to put it back.
struct CommandRun {
    int exitCode = -1;
    std::string output;
};

CommandRun Shell(const std::string& command) {
    CommandRun run;
    // The redirection belongs to the last command of the line, so after "cd x && program" it is
    // the program's error stream that joins the output.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    // The loop has read to the end by now, so the child can't be stuck on a full pipe while pclose
    // waits for it.
    const int status = pclose(pipe);
    // An end without an exit code, such as by a signal, gives -1, as does a pipe that never
    // opened.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep spaces and dollar signs from the shell; the path itself must hold no single
// quote.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// One install for the whole suite: it copies every asset.
class InstalledTreeTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix = new prefs_test::TempFolder;
        // Prefix() reads through the pointer set just above, so the folder has to be made first.
        install = new CommandRun(Shell("cmake --install " + Quoted(EGGSLING_BUILD_DIR) +
                                       " --prefix " + Quoted(Prefix())));
    }
    static void TearDownTestSuite() {
        delete install;
        delete prefix;
    }
    // A fatal failure in SetUp keeps the test body from running, so a failed install shows its own
    // output instead of odd errors later.
    void SetUp() override { ASSERT_EQ(install->exitCode, 0) << install->output; }

    static const fs::path& Prefix() { return prefix->Path(); }
    // The installed path must be relative: joining an absolute one would drop the prefix.
    static fs::path Program() { return Prefix() / EGGSLING_INSTALLED_BINARY; }
    static fs::path Assets() { return Prefix() / EGGSLING_INSTALLED_ASSETS; }

    // Runs the installed program from an empty folder of its own, without EGGSLING_ASSETS.
    CommandRun RunInstalled(const std::string& arguments) {
        // Relative names in the arguments land in the empty folder because of the cd. The SDL
        // drivers spare the run a display and a sound device.
        return Shell("cd " + Quoted(elsewhere.Path()) + " && env -u EGGSLING_ASSETS " +
                     "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quoted(Program()) + " " +
                     arguments + " --data-dir " + Quoted(elsewhere.Path() / "data"));
    }

    static prefs_test::TempFolder* prefix;
    static CommandRun* install;
    // Not static, so each test gets a new one.
    prefs_test::TempFolder elsewhere;
};

prefs_test::TempFolder* InstalledTreeTest::prefix = nullptr;
CommandRun* InstalledTreeTest::install = nullptr;

TEST_F(InstalledTreeTest, DrawsTheHomeScreenFromAnotherFolder) {
    const CommandRun run = RunInstalled("--offscreen --frames 5 --screenshot shot.png");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(elsewhere.Path() / "shot.png"));
    EXPECT_EQ(run.output.find("[UI] Cannot open font"), std::string::npos) << run.output;
}

TEST_F(InstalledTreeTest, MissingAssetsStopTheStartNamingWhereTheyWereExpected) {
    const fs::path assets = Assets();
    // Added to the name rather than as a subfolder, so the assets move to a sibling in the same
    // parent folder.
    const fs::path aside = Assets().string() + "-aside";
    fs::rename(assets, aside);
    const CommandRun run = RunInstalled("--headless --frames 5");
    // Put back before the checks, since later tests in the suite use the same tree.
    fs::rename(aside, assets);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot find the game's assets in " + assets.string()),
              std::string::npos)
        << run.output;
}

TEST_F(InstalledTreeTest, AssetsNamedInTheEnvironmentWin) {
    const CommandRun run =
        Shell("cd " + Quoted(elsewhere.Path()) + " && EGGSLING_ASSETS=/nonexistent " +
              Quoted(Program()) + " --headless --frames 5 --data-dir data");
    // The installed assets are in place here, so the failure shows the variable is more than a
    // fallback.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("/nonexistent"), std::string::npos) << run.output;
}

struct InstalledFile {
    const char* name;
    const char* path;  // under the prefix
};

// Lets GoogleTest print a failing parameter by name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const InstalledFile& file) {
    return out << file.name;
}

// Counts as a suite of its own, so SetUpTestSuite runs again and makes a second install for it.
class InstalledFileTest : public InstalledTreeTest,
                          public testing::WithParamInterface<InstalledFile> {};

TEST_P(InstalledFileTest, IsInItsStandardPlace) {
    EXPECT_TRUE(fs::is_regular_file(Prefix() / GetParam().path)) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Files, InstalledFileTest,
    testing::Values(InstalledFile{"Program", "games/eggsling"},
                    InstalledFile{"BoardLab", "bin/eggsling-lab"},
                    InstalledFile{"GameData", "share/games/eggsling/data/CharacterResource.json"},
                    InstalledFile{"MenuEntry", "share/applications/org.eggsling.Eggsling.desktop"},
                    InstalledFile{"SoftwareCentreEntry",
                                  "share/metainfo/org.eggsling.Eggsling.metainfo.xml"},
                    InstalledFile{"SmallIcon", "share/icons/hicolor/16x16/apps/eggsling.png"},
                    InstalledFile{"LargeIcon", "share/icons/hicolor/512x512/apps/eggsling.png"},
                    InstalledFile{"ManualPage", "share/man/man6/eggsling.6.gz"},
                    InstalledFile{"BoardLabManualPage", "share/man/man1/eggsling-lab.1.gz"},
                    InstalledFile{"Licence", "share/doc/eggsling/copyright"},
                    InstalledFile{"ChangeLog", "share/doc/eggsling/changelog.gz"},
                    InstalledFile{"BoardLabLicence", "share/doc/eggsling-lab/copyright"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledTreeTest, TheBoardLabRunsFromAnotherFolder) {
    // The JSON is passed to echo between single quotes, so it must contain none.
    const std::string oneShot = R"({"board": {"cells": [{"x": 4, "y": 0, "id": 1}]},)"
                                R"( "events": [{"type": "wallTop", "contact": {"x": 0, "y": 0},)"
                                R"( "id": 2}]})";
    const CommandRun run =
        Shell("cd " + Quoted(elsewhere.Path()) + " && echo '" + oneShot +
              "' | env -u EGGSLING_ASSETS " + Quoted(Prefix() / EGGSLING_INSTALLED_LAB));
    // A pipeline ends with its last command's code, so this is the board lab's, not echo's.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Finding "{" at position 0 means the output starts with it; a warning printed earlier would
    // fail this too.
    EXPECT_EQ(run.output.rfind("{", 0), 0u) << run.output;
}

}  // namespace
