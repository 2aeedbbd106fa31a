// Runs the real program as a child process, as a player or a script would.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/files/FolderLock.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Starts the built program in child processes and judges it by exit code, output and the files it
// leaves. Most tests go through RunProgram, which builds a shell line and collects both output
// streams; the test of a second copy also forks, to keep one program running beside another.
// ProgramTest gives each test its own data folder path and removes the folder before and after, so
// records carry over only between runs within one test. The bad-input cases are a table of
// arguments, each with the message and exit code it must bring.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// `shellBefore` comes first on the shell's command line, to set limits or wrap the program.
ProgramRun RunProgram(const std::string& arguments, const std::string& shellBefore = "") {
    // The prefix is joined on as it stands, so it has to end in a space: "timeout 120 " wraps the
    // program, while "ulimit -f 0; exec " sets a limit and then becomes it.
    const std::string command =
        shellBefore + std::string(EGGSLING_BINARY) + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    // Waits for the shell to end, which is why the output is read to its end first.
    const int status = pclose(pipe);
    // -1 stands for a run with no exit code of its own, so it can't be taken for one of the
    // program's refusals.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side in separate folders.
        dataDir = fs::temp_directory_path() /
                  ("eggsling-program-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left. The folder isn't made
        // here; a test that needs it beforehand creates it.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    // The path goes to the shell unquoted, so the temporary folder's path must have no spaces.
    std::string DataDir() const { return "--data-dir " + dataDir.string(); }
    fs::path dataDir;
};

TEST_F(ProgramTest, HeadlessRunOfTenSecondsExitsCleanly) {
    // At 60 frames a second, 600 frames make the ten seconds.
    const ProgramRun run = RunProgram("--headless --frames 600 " + DataDir());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ProgramTest, OffscreenScreenshotHasTheChosenSize) {
    const fs::path shot = dataDir / "shot.png";
    const ProgramRun run = RunProgram("--offscreen --frames 5 --size 540x1200 --screenshot " +
                                      shot.string() + " " + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Decoding the file, rather than just finding it, also catches a broken picture.
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 1200);
    SDL_FreeSurface(image);
}

TEST_F(ProgramTest, ATapOnSomethingNotShownIsToldAndTheRunGoesOn) {
    const ProgramRun run =
        RunProgram("--headless --frames 60 --tap BtnThemes@50 --tap NoSuchButton@55 " + DataDir());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[Tap] Frame 55: no interface element named NoSuchButton is shown"),
              std::string::npos)
        << run.output;
    // Only the missing button may be reported; the tap at frame 50 must have found its target.
    EXPECT_EQ(run.output.find("named BtnThemes"), std::string::npos) << run.output;
}

// With exceptions turned off, a missing or malformed file gives a discarded value, for which
// is_object() is false, so callers check that first.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(ProgramTest, ASecondRunSeesTheRecordsOfTheFirst) {
    // Long enough to pass the splash and run the start-up data step on the home screen.
    const std::string run = "--headless --frames 240 " + DataDir();
    ASSERT_EQ(RunProgram(run).exitCode, 0);
    const nlohmann::json first = ReadJson(dataDir / "preferences.json");
    ASSERT_TRUE(first.is_object());
    int enciphered = 0;
    // rfind from position 0 matches only at the start of the key, and the comparison adds 1 or 0.
    for (auto& [key, value] : first.items()) enciphered += key.rfind("ENC-", 0) == 0;
    EXPECT_GE(enciphered, 8) << "first-start grants and the daily counter are stored enciphered";

    ASSERT_EQ(RunProgram(run).exitCode, 0);
    const nlohmann::json second = ReadJson(dataDir / "preferences.json");
    // Walks the first run's keys only, so the second run may add records but not drop or change
    // any.
    for (auto& [key, value] : first.items()) {
        ASSERT_TRUE(second.contains(key)) << key;
        EXPECT_EQ(second[key], value) << "a second start on the same day changed " << key;
    }
}

// A row that leaves out the last field gets exit code 2; the rows for data folders that can't be
// used give 1.
struct BadInput {
    const char* name;
    const char* arguments;
    const char* message;
    // 2 for a refused command line, 1 for a run that cannot start here.
    int exitCode = 2;

    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

class ProgramBadInputTest : public ProgramTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(ProgramBadInputTest, GetsAClearMessageAndTheExitCodeOfItsKind) {
    // The arguments pass through the shell, so '' in a row reaches the program as an empty
    // argument.
    const ProgramRun run = RunProgram(std::string("--headless --frames 1 ") + GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

// Each name becomes part of a test name, so it must be unique and made of letters, digits or
// underscores. The folder under /proc can't be created even by root, so that row fails the same
// way for any user.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramBadInputTest,
    ::testing::Values(
        BadInput{"UnknownOption", "--no-such-option", "--no-such-option"},
        BadInput{"ZeroSize", "--size 0x0", "--size"},
        BadInput{"SizeNotANumber", "--size wide", "WIDTHxHEIGHT"},
        BadInput{"SafeAreaTooLarge", "--safe-area 900,900 --size 1080x1920", "--safe-area"},
        BadInput{"UnknownLanguage", "--lang fr", "--lang"},
        BadInput{"UnknownDevice", "--device moon", "unknown profile"},
        BadInput{"UnknownPlugins", "--plugins phone", "--plugins: phone not in {desktop,jni}"},
        BadInput{"UnknownRenderer", "--renderer opengl", "--renderer"},
        BadInput{"EmptyDevice", "--device ''", "--device: unknown profile ''"},
        BadInput{"FrameDeltaNotANumber", "--dt nan", "--dt: expected seconds from 0.0001 to 1"},
        BadInput{"InfiniteFrameDelta", "--dt inf", "--dt: expected seconds"},
        BadInput{"ZeroFrameDelta", "--dt 0", "--dt: expected seconds"},
        BadInput{"NegativeFrameDelta", "--dt -0.5", "--dt: expected seconds"},
        BadInput{"ScreenshotToADevice", "--screenshot /dev/full",
                 "--screenshot: /dev/full is not a regular file"},
        BadInput{"ScreenshotToAFolder", "--screenshot /tmp", "/tmp is not a regular file"},
        BadInput{"EmptyScreenshotName", "--screenshot ''", "--screenshot: needs a file name"},
        BadInput{"EmptyDataFolder", "--data-dir ''", "--data-dir: must not be empty"},
        BadInput{"FullScreenWithoutAWindow", "--fullscreen", "--fullscreen needs a window"},
        BadInput{"DataFolderCannotBeMade", "--data-dir /proc/eggsling-cannot-be-here",
                 "data folder", 1},
        BadInput{"DataFolderIsADevice", "--data-dir /dev/null", "data folder", 1},
        BadInput{"TapWithoutFrame", "--tap BtnThemes", "--tap: expected NAME@FRAME"},
        BadInput{"TapOfAPath", "--tap ../x@3", "--tap: expected NAME@FRAME"}),
    [](const auto& info) { return std::string(info.param.name); });

// The last line of output that parses as a JSON object holding `key`.
nlohmann::json LastJsonLineWith(const std::string& output, const std::string& key) {
    // Stays null when no line matches, which callers notice through is_object().
    nlohmann::json found;
    size_t start = 0;
    while (start < output.size()) {
        // Without a final newline, end is npos and substr cuts the oversized length down to the
        // rest of the text. For "a\n{}" the lines are 0 to 1, then from 2 to the end.
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        // A later match replaces an earlier one; log lines that aren't JSON come back discarded
        // and are passed over.
        if (parsed.is_object() && parsed.contains(key)) found = parsed;
        // Needed before the step below: npos + 1 wraps to 0 and the search would start over for
        // ever.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return found;
}

TEST_F(ProgramTest, StatsReportTheRunsFramesCostMemoryAndStartUp) {
    // Past the splash, so the home screen has come up.
    const ProgramRun run = RunProgram("--headless --frames 240 --stats " + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json stats = LastJsonLineWith(run.output, "frames");
    ASSERT_TRUE(stats.is_object()) << run.output;
    EXPECT_EQ(stats["frames"], 240);
    EXPECT_GT(stats["cpu_ms_per_frame"].get<double>(), 0);
    EXPECT_GT(stats["peak_rss_mb"].get<double>(), 1);
    const double firstFrame = stats["first_frame_s"].get<double>();
    EXPECT_GT(firstFrame, 0);
    // Must be a number before it is read as one, since get<double>() throws on null.
    ASSERT_TRUE(stats["first_home_frame_s"].is_number()) << run.output;
    EXPECT_GT(stats["first_home_frame_s"].get<double>(), firstFrame);
}

TEST_F(ProgramTest, StatsOfARunThatNeverReachesHomeSayNoHomeFrame) {
    // Three frames end the run before the home screen comes up.
    const ProgramRun run = RunProgram("--headless --frames 3 --stats " + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json stats = LastJsonLineWith(run.output, "frames");
    ASSERT_TRUE(stats.is_object()) << run.output;
    EXPECT_EQ(stats["frames"], 3);
    // The key is still there with a null value, so a reader can tell "not reached" from a time of
    // zero.
    EXPECT_TRUE(stats["first_home_frame_s"].is_null()) << run.output;
}

TEST_F(ProgramTest, UnwritableScreenshotPathFailsWithAMessage) {
    const ProgramRun run =
        RunProgram("--offscreen --frames 1 --screenshot /proc/nowhere/shot.png " + DataDir());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("could not write the screenshot"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, AFullDiskStopsTheStartAndLeavesNothingInTheDataFolder) {
    // The folder exists beforehand, so only the writes can fail. Ignoring XFSZ survives the exec,
    // so a write over the limit returns an error instead of killing the program. The output is a
    // pipe, which the limit doesn't touch, so the message still arrives.
    fs::create_directories(dataDir);
    // No file may grow: every write fails as on a full disk.
    const ProgramRun run =
        RunProgram("--headless --frames 1 " + DataDir(), "trap '' XFSZ; ulimit -f 0; exec ");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("cannot write to the data folder"), std::string::npos) << run.output;
    // Catches half-written or temporary files as well as finished ones.
    EXPECT_TRUE(prefs_test::Names(dataDir).empty());
}

TEST_F(ProgramTest, SavedFilesThatAreNotRegularFilesNeitherStallTheStartNorGetReplaced) {
    fs::create_directories(dataDir);
    const fs::path prefs = dataDir / "preferences.json";
    const fs::path boards = dataDir / "leaderboards.json";
    // Opening a FIFO to read waits for a writer, and none ever comes here.
    prefs_test::MakeFifo(prefs);
    // Reading this to its end would never finish.
    fs::create_symlink("/dev/zero", boards);

    // A stalled start ends at the time-out instead of holding up the tests.
    const ProgramRun run = RunProgram("--headless --frames 240 " + DataDir(), "timeout 120 ");
    // timeout exits with 124 when it has to step in, so 0 also proves the start didn't stall.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[PreferenceStore] Cannot read"), std::string::npos) << run.output;
    // symlink_status looks at the entry itself, so a regular file saved over it would show.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(prefs)));
    EXPECT_EQ(fs::read_symlink(boards), "/dev/zero");
}

// A second copy on the same folder would save its own snapshot over the first one's records.
TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderIsRefusedUntilTheFirstHasGone) {
    fs::create_directories(dataDir);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const std::string data = dataDir.string();
        // The frame count is far more than the test lasts, so the first copy runs until killed.
        // The list needs a null of pointer type at its end because execl takes variable arguments.
        execl(EGGSLING_BINARY, EGGSLING_BINARY, "--headless", "--frames", "100000000", "--data-dir",
              data.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit leaves without running the test program's exit
        // handlers or flushing its buffers a second time.
        _exit(127);
    }
    // Used to learn when the first copy holds the folder: Take then reports that the lock is
    // unavailable.
    engine::FolderLock probe;
    // Bounds the wait in case the first copy never starts; the second run's exit code then fails
    // the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (probe.Take(dataDir) != std::errc::resource_unavailable_try_again &&
           std::chrono::steady_clock::now() < deadline) {
        // The probe may have just taken the lock itself, so it is replaced with a fresh one to
        // leave the folder to the first copy.
        probe = engine::FolderLock();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const ProgramRun second = RunProgram("--headless --frames 5 " + DataDir());
    // Comes before the checks, so a failed one leaves no program running.
    kill(first, SIGKILL);
    // Once this returns the first copy is gone, and the third run can't meet it still holding the
    // folder.
    waitpid(first, nullptr, 0);

    // A code of its own, apart from 1 and 2 in the bad-input table.
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("already running with the data folder " + dataDir.string()),
              std::string::npos)
        << second.output;
    const ProgramRun third = RunProgram("--headless --frames 5 " + DataDir());
    // SIGKILL gave the first copy no chance to tidy up, so this also shows that a killed copy
    // doesn't block the next start.
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

}  // namespace
