// Runs the built eggsling-lab on JSON cases and reads its answers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BoardTestSupport.h"

namespace {

using boardtest::CaseName;

using nlohmann::json;

// One finished run of the lab. exitCode stays -1 when the run could not be started or did not end
// in a normal exit; the tests expect 0, 1 or 2, so such a run fails its check on the code instead
// of passing with empty texts.
struct LabRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Base of the fixtures below. Results turns a JSON value into text and passes it to Run, which
// stores it through Write and starts the lab through RunWith. Tests that need their own
// redirections or sources call RunWith directly, and RunIntoClosedPipe bypasses the shell
// altogether.
class BoardLabTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // within one process run in turn and share the name, so TearDown has to empty it before the
    // next SetUp.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("eggsling-lab-" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The unnamed stream is destroyed at the end of its statement, so the text is flushed and the
    // file closed before the lab can open it. A second call in the same test overwrites the first
    // input, which is fine because each run has ended by then.
    std::filesystem::path Write(const std::string& input) {
        const auto in = dir / "input.json";
        std::ofstream(in) << input;
        return in;
    }

    // Runs the lab with `arguments` (shell words, redirections included) and reads stdout and
    // stderr, unless stdout is redirected in `arguments`.
    LabRun RunWith(const std::string& arguments) {
        // popen gives a single pipe, taken by standard output, so standard error goes through a
        // file. It is read after pclose, when the lab has finished writing it.
        const auto err = dir / "stderr.txt";
        // The paths stand in single quotes so that spaces in them do not split words. The
        // arguments stay unquoted by this method, because the shell must still see redirections
        // such as >/dev/full in them; callers quote their own paths.
        const std::string command =
            std::string("'") + EGGSLING_LAB_BINARY + "' " + arguments + " 2>'" + err.string() + "'";
        LabRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        // The pipe is drained to its end before pclose waits. A lab with more output than the pipe
        // holds would otherwise block on its write while this process waited for it to exit.
        // Appending by count also keeps zero bytes.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        // pclose returns a wait status, not an exit code: an exit with 2 has to be unpacked by
        // WEXITSTATUS. A failed pclose gives -1, which does not count as a normal exit and so also
        // ends as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream errors(err);
        run.err.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
        return run;
    }

    LabRun Run(const std::string& input) { return RunWith("'" + Write(input).string() + "'"); }

    // Runs the lab on `input` with its standard output a pipe whose reader has already gone, as
    // when a reader quits early. The lab starts with SIGPIPE at its default, whatever this
    // process does with it. A lab killed by a signal gets 128 + the signal, as a shell gives.
    LabRun RunIntoClosedPipe(const std::string& input) {
        LabRun run;
        // The read end is closed before the lab is spawned, so the lab cannot inherit a copy. If
        // one stayed open somewhere, small writes would simply land in the pipe's buffer and
        // succeed, and the test would prove nothing.
        int ends[2];
        if (::pipe(ends) != 0) return run;
        ::close(ends[0]);
        const auto err = dir / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These actions run in the child before the lab's code starts: the pipe's write end
        // becomes its standard output, and standard error goes to the same file name that RunWith
        // uses, emptied first.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A signal that is ignored stays ignored across exec. If the test runner ignored SIGPIPE,
        // the lab would inherit that and survive the write without having done anything about the
        // signal itself. The set takes effect only with the POSIX_SPAWN_SETSIGDEF flag below.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        // posix_spawn takes an array of non-const char pointers ended by a null. The two local
        // strings own the characters, so they have to live until the call returns. No shell is
        // involved, hence no quotes around the path.
        std::string binary = EGGSLING_LAB_BINARY;
        std::string path = Write(input).string();
        char* argv[] = {binary.data(), path.data(), nullptr};
        pid_t pid = -1;
        // posix_spawn reports failure through its return value, not through errno, and pid means
        // something only when that value is 0. The check below therefore tests it before waitpid
        // is called.
        const int spawned =
            ::posix_spawn(&pid, binary.c_str(), &actions, &attributes, argv, environ);
        ::close(ends[1]);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        int status = 0;
        if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) return run;
        // SIGPIPE is 13 on Linux, so a lab killed by it gives 128 + 13 = 141, which cannot be
        // confused with the exit code 1 of a reported write failure.
        run.exitCode = WIFEXITED(status)     ? WEXITSTATUS(status)
                       : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                             : -1;
        std::ifstream errors(err);
        run.err.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
        return run;
    }

    // Runs the lab on an input that must succeed and returns its list of results, one for each
    // event. The checks are EXPECT rather than ASSERT because ASSERT can be used only in functions
    // that return void. On unreadable output the caller gets an empty array, so an ASSERT_EQ on
    // its size stops the test there.
    json Results(const json& input) {
        const LabRun run = Run(input.dump());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "") << "a run that works says nothing on standard error";
        // The false turns exceptions off: text that is not JSON comes back as a discarded value,
        // and the check below can then print the output itself.
        const json out = json::parse(run.out, nullptr, false);
        EXPECT_FALSE(out.is_discarded()) << run.out;
        return out.is_discarded() ? json::array() : out["results"];
    }
};

// The same shape serves as input, for "touched", and as the expected value of "cell", "broken" and
// "fallen". Equality compares the whole object, so an additional key in the lab's answer would
// fail too.
json Cell(int x, int y) {
    return {{"x", x}, {"y", y}};
}

// Row 2 full of colour 1, a colour-2 pair at (4, 1) and (5, 1), a colour-3 chain below it.
json ChainBoard() {
    // The order matters to the tests that change an egg by index: row 2 takes indexes 0 to 11, so
    // cells[0] is (0, 2), and (4, 1) is cells[12]. The board holds 12 + 2 + 2 = 16 eggs, the
    // number from which the counts of remaining cells below are worked out.
    json cells = json::array();
    for (int x = 0; x < 12; ++x) cells.push_back({{"x", x}, {"y", 2}, {"id", 1}});
    cells.push_back({{"x", 4}, {"y", 1}, {"id", 2}});
    cells.push_back({{"x", 5}, {"y", 1}, {"id", 2}});
    cells.push_back({{"x", 5}, {"y", 0}, {"id", 3}});
    cells.push_back({{"x", 6}, {"y", 0}, {"id", 3}});
    return {{"mode", "Endless"}, {"cells", cells}};
}

// s = 0.45, h = s * sqrt(3): (4, 1) sits at (9s, h); its left rim is 0.45 further left.
const json kLeftOfFourOne = {{"x", 9 * 0.45 - 0.45}, {"y", 0.7794}};

// The shot takes the free cell (3, 1) and makes three of colour 2. With (5, 1) gone, nothing
// connects the colour-3 pair to row 2, so it falls. Of 16 + 1 eggs, 3 break and 2 fall, leaving
// the 12 of row 2.
TEST_F(BoardLabTest, BreaksTheGroupAndDropsWhatHangsFromIt) {
    const json results = Results(
        {{"board", ChainBoard()},
         {"events",
          {{{"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}}}}});
    ASSERT_EQ(results.size(), 1u);
    const json& r = results[0];
    EXPECT_EQ(r["cell"], Cell(3, 1));
    EXPECT_EQ(r["renumbered"], false);
    // Arrays compare in order, so this also fixes how the lab lists cells: by row from 0 upwards,
    // then by column, as the longer list in the bomb test shows.
    EXPECT_EQ(r["broken"], json::array({Cell(3, 1), Cell(4, 1), Cell(5, 1)}));
    EXPECT_EQ(r["fallen"], json::array({Cell(5, 0), Cell(6, 0)}));
    EXPECT_EQ(r["points"], 10);
    EXPECT_EQ(r["score"], 10);
    EXPECT_EQ(r["combo"], 1);
    EXPECT_EQ(r["board"]["cells"].size(), 12u);
}

// Sends the same landing twice, so the second answer can differ from the first only because the
// first egg is already on the board. Colour 4 matches nothing: the combo of 3 falls to 0, the
// score stays at 100, and the board grows from 16 to 18 eggs.
TEST_F(BoardLabTest, EventsApplyOneAfterAnother) {
    json board = ChainBoard();
    board["combo"] = 3;
    board["score"] = 100;
    const json landing = {{"type", "egg"},
                          {"touched", Cell(0, 2)},
                          {"contact", {{"x", -0.45}, {"y", 2 * 0.7794}}},
                          {"id", 4}};
    const json results = Results({{"board", board}, {"events", {landing, landing}}});
    ASSERT_EQ(results.size(), 2u);
    // Column 0 from the left goes below; once that cell is taken, the nearest free one is above.
    EXPECT_EQ(results[0]["cell"], Cell(0, 1));
    EXPECT_EQ(results[1]["cell"], Cell(0, 3));
    EXPECT_EQ(results[0]["combo"], 0);
    EXPECT_EQ(results[0]["score"], 100);
    EXPECT_EQ(results[1]["board"]["cells"].size(), 18u);
}

// The contact (2.5, -0.4) lies to the lower left of (3, 0), whose centre is at x = 2.7, so the egg
// needs a row below row 0. Rows cannot be negative: the new egg's row becomes 0 and the old eggs
// move up to row 1. The reported cell is in the new numbering.
TEST_F(BoardLabTest, LandingBelowRowZeroRenumbers) {
    json cells = json::array();
    for (int x = 0; x < 12; ++x) cells.push_back({{"x", x}, {"y", 0}, {"id", 1}});
    const json results = Results({{"board", {{"cells", cells}}},
                                  {"events",
                                   {{{"type", "egg"},
                                     {"touched", Cell(3, 0)},
                                     {"contact", {{"x", 6 * 0.45 - 0.2}, {"y", -0.4}}},
                                     {"id", 2}}}}});
    const json& r = results[0];
    EXPECT_EQ(r["renumbered"], true);
    EXPECT_EQ(r["cell"], Cell(2, 0));
    EXPECT_EQ(r["board"]["ROWS"], 2);
    EXPECT_EQ(r["board"]["isUpdateMap"], true);
    // The egg that was given as (11, 0) now closes the list in row 1. The input left out style and
    // alt, but the lab writes them with their defaults, so a comparison with the written board
    // needs both.
    EXPECT_EQ(r["board"]["cells"].back(),
              (json{{"x", 11}, {"y", 1}, {"id", 1}, {"style", "None"}, {"alt", false}}));
}

// The contact's x is 4.5 + 1.125 = 5.625. Column centres in row 0 are 0.9 apart, which puts column
// 6 at 5.4 nearest. With the same eggs and the same shot, Endless gives no cell and leaves the six
// eggs as they were, so the mode alone decides.
TEST_F(BoardLabTest, TopWallTakesTheShotInTimeTrail) {
    json cells = json::array();
    for (int x = 0; x < 6; ++x) cells.push_back({{"x", x}, {"y", 0}, {"id", 1}});
    const json wall = {
        {"type", "wallTop"}, {"contact", {{"x", 10 * 0.45 + 2.5 * 0.45}, {"y", 0.45}}}, {"id", 2}};
    const json trail =
        Results({{"board", {{"mode", "TimeTrail"}, {"cells", cells}}}, {"events", {wall}}});
    EXPECT_EQ(trail[0]["cell"], Cell(6, 0));
    const json endless =
        Results({{"board", {{"mode", "Endless"}, {"cells", cells}}}, {"events", {wall}}});
    EXPECT_TRUE(endless[0]["cell"].is_null());
    EXPECT_EQ(endless[0]["board"]["cells"].size(), 6u);
}

// Adding the shot's 10 points to 2147483647 would wrap a 32-bit int to a negative number. The
// group still breaks, but "points" tells what the score really gained, here 0 and not 10.
TEST_F(BoardLabTest, TheScoreStopsAtTheLargestIntInsteadOfTurningNegative) {
    json board = ChainBoard();
    board["score"] = 2147483647;
    const json results = Results(
        {{"board", board},
         {"events",
          {{{"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}}}}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["broken"].size(), 3u);
    EXPECT_EQ(results[0]["score"], 2147483647);
    EXPECT_EQ(results[0]["points"], 0);
    EXPECT_EQ(results[0]["board"]["score"], 2147483647);
}

// Results already checks that standard error is empty, so this test needs to look only at the
// other half, the message in "log".
TEST_F(BoardLabTest, TheGamesLogGoesIntoTheResultsNotToStandardError) {
    json board = ChainBoard();
    board["cells"][12]["style"] = "Item_Push";  // (4, 1): breaking a push egg logs "Push"
    const json landing = {
        {"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}};
    const json results = Results({{"board", board}, {"events", {landing}}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["log"], json::array({"error: Push"}));
}

// On Linux each write to /dev/full fails with "no space left". The redirection in the arguments
// replaces the pipe from popen, so nothing arrives in run.out. Exit code 1 sets a failed write
// apart from a refused input, which gives 2.
TEST_F(BoardLabTest, OutputThatCannotBeWrittenIsAFailure) {
    const json input = {
        {"board", ChainBoard()},
        {"events",
         {{{"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}}}}};
    const LabRun run = RunWith("'" + Write(input.dump()).string() + "' >/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the results"), std::string::npos) << run.err;
}

// Where /dev/full returns an error from the write, a pipe without a reader also raises SIGPIPE,
// whose default action kills the process. The lab must get past the signal to report the failure:
// 1 is expected here, where a killed lab would give 141.
TEST_F(BoardLabTest, AReaderThatQuitIsAWriteFailureNotASignal) {
    const json input = {
        {"board", ChainBoard()},
        {"events",
         {{{"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}}}}};
    const LabRun run = RunIntoClosedPipe(input.dump());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the results"), std::string::npos) << run.err;
}

// One shot of colour 2 at the left of (4, 1) on the chain board: plain, it breaks (3, 1), (4, 1)
// and (5, 1) for 10 points, and (5, 0) and (6, 0) fall.
struct ItemCase {
    const char* name;
    int coefficient;  // running before the shot; 1 for none
    bool sight;       // running before the shot
    const char* fourOneStyle;
    const char* shotStyle;
    // What the shot gives.
    int points;
    // Compared in order with the "items" of the result. An empty vector converts to an empty JSON
    // array, not to null, so the lab has to write the list even when no item started.
    std::vector<std::string> items;
    bool push;
    int coefficientAfter;
    bool sightAfter;
};

// GoogleTest prints the parameter of a failed case with this operator; without it, the struct
// would be shown as raw bytes. The same goes for the operators of the other case types below.
std::ostream& operator<<(std::ostream& out, const ItemCase& c) {
    return out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would also bring in ::testing::Test a
// second time, next to the one that BoardLabTest already derives from.
class BoardLabItemTest : public BoardLabTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(BoardLabItemTest, AnswersForTheItemsAShotStarts) {
    const ItemCase& c = GetParam();
    json board = ChainBoard();
    board["coefficient"] = c.coefficient;
    board["sight"] = c.sight;
    board["cells"][12]["style"] = c.fourOneStyle;
    const json shot = {{"type", "egg"},
                       {"touched", Cell(4, 1)},
                       {"contact", kLeftOfFourOne},
                       {"id", 2},
                       {"style", c.shotStyle}};
    const json results = Results({{"board", board}, {"events", {shot}}});
    ASSERT_EQ(results.size(), 1u);
    const json& r = results[0];
    // Items change points, push and sight but not the match itself: in each case of the table the
    // same three eggs break.
    EXPECT_EQ(r["broken"].size(), 3u);
    // With a running x2 and an x3 shot, for example, the points are 10 x 2 = 20, while the board's
    // coefficient afterwards is 3.
    EXPECT_EQ(r["points"], c.points);
    EXPECT_EQ(r["items"], json(c.items));
    EXPECT_EQ(r["push"], c.push);
    EXPECT_EQ(r["board"]["coefficient"], c.coefficientAfter);
    EXPECT_EQ(r["board"]["sight"], c.sightAfter);
}

// The shot's points are counted before its eggs break, so a multiplier it starts counts from
// the next points on.
INSTANTIATE_TEST_SUITE_P(
    Items, BoardLabItemTest,
    ::testing::Values(
        ItemCase{"plain shot", 1, false, "None", "None", 10, {}, false, 1, false},
        ItemCase{
            "running x3 triples the points", 3, false, "None", "None", 30, {}, false, 3, false},
        ItemCase{"x2 shot starts the multiplier",
                 1,
                 false,
                 "None",
                 "Item_Mul_Points_X2",
                 10,
                 {"Item_Mul_Points_X2"},
                 false,
                 2,
                 false},
        ItemCase{"x4 egg in the group",
                 1,
                 false,
                 "Item_Mul_Points_X4",
                 "None",
                 10,
                 {"Item_Mul_Points_X4"},
                 false,
                 4,
                 false},
        ItemCase{"x3 replaces a running x2",
                 2,
                 false,
                 "None",
                 "Item_Mul_Points_X3",
                 20,
                 {"Item_Mul_Points_X3"},
                 false,
                 3,
                 false},
        ItemCase{"sight shot", 1, false, "None", "Item_Sight", 10, {"Item_Sight"}, false, 1, true},
        ItemCase{"running sight stays on", 1, true, "None", "None", 10, {}, false, 1, true},
        ItemCase{"push egg in the group",
                 1,
                 false,
                 "Item_Push",
                 "None",
                 10,
                 {"Item_Push"},
                 true,
                 1,
                 false}),
    [](const auto& info) { return CaseName(info.param.name); });

// Colour 5 occurs nowhere on the board, so no group can form by colour and the whole break comes
// from the bomb's style. (6, 0) falls because (5, 0) and (5, 1), its way up to row 2, are both
// gone.
TEST_F(BoardLabTest, ABombBreaksEverythingWithinTwoStepsAndPushesTheGrid) {
    json board = ChainBoard();
    board["coefficient"] = 2;
    const json bomb = {{"type", "egg"},
                       {"touched", Cell(4, 1)},
                       {"contact", kLeftOfFourOne},
                       {"id", 5},
                       {"style", "Item_Bom"}};
    const json results = Results({{"board", board}, {"events", {bomb}}});
    ASSERT_EQ(results.size(), 1u);
    const json& r = results[0];
    EXPECT_EQ(r["cell"], Cell(3, 1));
    // Row 1 is shifted: two steps reach (2..5, 2) above, (4, 1) and (5, 1) beside and (5, 0)
    // below, whatever their colour.
    EXPECT_EQ(r["broken"], json::array({Cell(5, 0), Cell(3, 1), Cell(4, 1), Cell(5, 1), Cell(2, 2),
                                        Cell(3, 2), Cell(4, 2), Cell(5, 2)}));
    EXPECT_EQ(r["fallen"], json::array({Cell(6, 0)}));
    EXPECT_EQ(r["items"], json::array({"Item_Bom"}));
    EXPECT_EQ(r["push"], true);
    // (8 broken + 1 fallen) / 3 x 10 for the group and 200 for the bomb, both doubled.
    EXPECT_EQ(r["points"], 2 * (30 + 200));
    // 16 eggs and the bomb make 17; 8 break and 1 falls, which leaves 8: row 2 without its columns
    // 2 to 5.
    EXPECT_EQ(r["board"]["cells"].size(), 8u);
}

// The first shot breaks the push egg at (4, 1). The second, of colour 3, breaks nothing, as the
// first shot has already dropped the eggs of that colour. The third, of colour 1, joins the full
// row 2 and so breaks the other push egg at (0, 2).
TEST_F(BoardLabTest, EachPushIsReportedByTheShotThatStartsIt) {
    json board = ChainBoard();
    board["cells"][12]["style"] = "Item_Push";
    board["cells"][0]["style"] = "Item_Push";  // (0, 2)
    const json first = {
        {"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}};
    const json plain = {{"type", "egg"},
                        {"touched", Cell(11, 2)},
                        {"contact", {{"x", 22 * 0.45 + 0.45}, {"y", 2 * 0.7794}}},
                        {"id", 3}};
    const json second = {{"type", "egg"},
                         {"touched", Cell(0, 2)},
                         {"contact", {{"x", -0.45}, {"y", 2 * 0.7794}}},
                         {"id", 1}};
    const json results = Results({{"board", board}, {"events", {first, plain, second}}});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0]["push"], true);
    EXPECT_EQ(results[1]["push"], false) << "no time passes, but the push does not carry over";
    EXPECT_EQ(results[2]["items"], json::array({"Item_Push"}));
    EXPECT_EQ(results[2]["push"], true);
}

// A refusal: exit code 2, nothing on standard output, one line on standard error.
void ExpectRefused(const LabRun& run, const std::string& message) {
    // Code 2 stands for an input the lab will not take, as opposed to 1 for results it could not
    // write. Empty output matters as well: a caller must not receive some results before the
    // refusal.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    // The message may stand anywhere in the line, so the tables below can hold just the telling
    // part. The count of line ends also fails a message that does not end its line.
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The text reaches the lab exactly as written here. It cannot be built as a json value, because
// some cases are broken JSON that the library could not hold.
struct BadInput {
    const char* name;
    const char* text;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const BadInput& c) {
    return out << c.name;
}

class BoardLabErrorTest : public BoardLabTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BoardLabErrorTest, RejectsWithExitCodeTwo) {
    ExpectRefused(Run(GetParam().text), GetParam().message);
}

// 1e400 is beyond the range of a double, so it is refused while parsing, as "not valid JSON". The
// table of bad values further down has 1e39, which a double holds and a float does not; that one
// parses and is refused by the range check.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BoardLabErrorTest,
    ::testing::Values(
        BadInput{"cut short", "{\"board\": ", "not valid JSON"},
        BadInput{"not an object", "[1, 2]", "must be an object"},
        BadInput{"no events", R"({"board": {"cells": []}})", "has no \"events\""},
        BadInput{
            "colour out of range",
            R"({"board": {"cells": [{"x": 0, "y": 0, "id": 12}]}, "events": [{"type": "wallTop", "contact": {"x": 0, "y": 0}, "id": 1}]})",
            "id must be an integer in 1..9"},
        BadInput{
            "touched cell empty",
            R"({"board": {"cells": []}, "events": [{"type": "egg", "touched": {"x": 1, "y": 1}, "contact": {"x": 0, "y": 0}, "id": 1}]})",
            "no egg at (1, 1)"},
        BadInput{
            "unknown mode",
            R"({"board": {"cells": [], "mode": "Arcade"}, "events": [{"type": "wallTop", "contact": {"x": 0, "y": 0}, "id": 1}]})",
            "board.mode"},
        BadInput{
            "number beyond a double",
            R"({"board": {"cells": [{"x": 0, "y": 0, "id": 1}]}, "events": [{"type": "wallTop", "contact": {"x": 1e400, "y": 0}, "id": 1}]})",
            "not valid JSON"}),
    [](const auto& info) { return CaseName(info.param.name); });

// One value of a valid input replaced by one out of range.
struct BadValue {
    const char* name;
    // A JSON merge patch joins objects key by key but replaces arrays whole. A patch with "cells"
    // therefore leaves a board of one egg, while a patch with "score" keeps the sixteen; "{}"
    // changes nothing.
    const char* boardPatch;  // merged into the board
    const char* eventPatch;  // merged into its one event
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const BadValue& c) {
    return out << c.name;
}

class BoardLabRangeTest : public BoardLabTest, public ::testing::WithParamInterface<BadValue> {};

// Starts from an input that is valid as it stands, so the patched value is the sole reason for a
// refusal. Where the patch replaces the cells, (4, 1) is empty too, yet the expected message names
// the bad cell: the board is checked before the event.
TEST_P(BoardLabRangeTest, RefusesValuesOutOfRange) {
    json board = ChainBoard();
    board.merge_patch(json::parse(GetParam().boardPatch));
    json event = {{"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}};
    event.merge_patch(json::parse(GetParam().eventPatch));
    ExpectRefused(Run(json{{"board", board}, {"events", {event}}}.dump()), GetParam().message);
}

// Several values would look valid if they were narrowed before the check: 4294967300 is 2^32 + 4
// and becomes column 4, and 4294967297 is 2^32 + 1 and becomes 1. 18446744073709551615 is 2^64 -
// 1, which turns into -1 as a signed 64-bit number. The ranges must be tested on the full value.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BoardLabRangeTest,
    ::testing::Values(
        BadValue{"column past 11", R"({"cells": [{"x": 12, "y": 0, "id": 1}]})", "{}",
                 "board.cells[0].x must be an integer in 0..11"},
        BadValue{"negative column", R"({"cells": [{"x": -1, "y": 0, "id": 1}]})", "{}",
                 "board.cells[0].x must be an integer in 0..11"},
        BadValue{"negative row", R"({"cells": [{"x": 1, "y": -1, "id": 1}]})", "{}",
                 "board.cells[0].y must be an integer in 0..199"},
        BadValue{"row past 199", R"({"cells": [{"x": 1, "y": 200, "id": 1}]})", "{}",
                 "board.cells[0].y must be an integer in 0..199"},
        BadValue{"column that wraps to 4 in 32 bits",
                 R"({"cells": [{"x": 4294967300, "y": 0, "id": 1}]})", "{}",
                 "board.cells[0].x must be an integer in 0..11"},
        BadValue{"column past 64 bits",
                 R"({"cells": [{"x": 18446744073709551615, "y": 0, "id": 1}]})", "{}",
                 "board.cells[0].x must be an integer in 0..11"},
        BadValue{"fractional column", R"({"cells": [{"x": 1.5, "y": 0, "id": 1}]})", "{}",
                 "board.cells[0].x must be an integer in 0..11"},
        BadValue{"colour 0", R"({"cells": [{"x": 1, "y": 0, "id": 0}]})", "{}",
                 "board.cells[0].id must be an integer in 1..9"},
        BadValue{"score past int", R"({"score": 2147483648})", "{}",
                 "board.score must be an integer in 0..2147483647"},
        BadValue{"negative score", R"({"score": -1})", "{}",
                 "board.score must be an integer in 0..2147483647"},
        BadValue{"combo of 10", R"({"combo": 10})", "{}", "board.combo must be an integer in 0..9"},
        BadValue{"level 4", R"({"level": 4})", "{}", "board.level must be an integer in 1..3"},
        BadValue{"negative ROWS", R"({"ROWS": -1})", "{}",
                 "board.ROWS must be an integer in 0..1000000"},
        BadValue{"coefficient 5", R"({"coefficient": 5})", "{}",
                 "board.coefficient must be an integer in 1..4"},
        BadValue{"coefficient 0", R"({"coefficient": 0})", "{}",
                 "board.coefficient must be an integer in 1..4"},
        BadValue{"sight as text", R"({"sight": "yes"})", "{}", "board.sight must be true or false"},
        BadValue{"contact past a float", "{}", R"({"contact": {"x": 1e39, "y": 0}})",
                 "events[0].contact.x must be a number in -1000..1000"},
        BadValue{"contact far off the board", "{}", R"({"contact": {"x": 0, "y": -1000.5}})",
                 "events[0].contact.y must be a number in -1000..1000"},
        BadValue{"touched column past 11", "{}", R"({"touched": {"x": 12, "y": 1}})",
                 "events[0].touched.x must be an integer in 0..11"},
        BadValue{"touched row past int", "{}", R"({"touched": {"x": 1, "y": 2147483648}})",
                 "events[0].touched.y must be an integer in 0..199"},
        BadValue{"touched row past 199", "{}", R"({"touched": {"x": 1, "y": 200}})",
                 "events[0].touched.y must be an integer in 0..199"},
        BadValue{"style that wraps to Item_Sight in 32 bits",
                 R"({"cells": [{"x": 1, "y": 0, "id": 1, "style": 4294967300}]})", "{}",
                 "board.cells[0].style must be a style name"},
        BadValue{"style that wraps to x2 in 32 bits", "{}", R"({"style": 4294967297})",
                 "events[0].style must be a style name"},
        BadValue{"style of 2 to the 63", "{}", R"({"style": 9223372036854775808})",
                 "events[0].style must be a style name"},
        BadValue{"style of minus 2 to the 63",
                 R"({"cells": [{"x": 1, "y": 0, "id": 1, "style": -9223372036854775808}]})", "{}",
                 "board.cells[0].style must be a style name"}),
    [](const auto& info) { return CaseName(info.param.name); });

// 200 full rows of colour 1, as many eggs as an input may hold, in every row it may use.
json FullGrid() {
    json cells = json::array();
    // Both ends are included: 200 rows of 12 make 2400 eggs, exactly the limit, so one more egg is
    // too many.
    for (int y = 0; y <= 199; ++y)
        for (int x = 0; x < 12; ++x) cells.push_back({{"x", x}, {"y", y}, {"id", 1}});
    return {{"mode", "Endless"}, {"cells", cells}};
}

// A small valid board which the limit cases below extend, by a high ROWS or by an egg in row 199,
// to reach one limit at a time.
json RowZero() {
    json cells = json::array();
    for (int x = 0; x < 12; ++x) cells.push_back({{"x", x}, {"y", 0}, {"id", 1}});
    return {{"mode", "Endless"}, {"cells", cells}};
}

// A colour-2 shot: beside (5, 100) of a full grid, where no cell is free; above (5, 199), the
// top row, shifted; below (3, 0), which renumbers every row.
const json kIntoTheFullGrid = {{"type", "egg"},
                               {"touched", Cell(5, 100)},
                               {"contact", {{"x", 11 * 0.45}, {"y", 100 * 0.7794}}},
                               {"id", 2}};
// Row 199 is shifted, so the centre of (5, 199) is at x = 11 x 0.45, and the contact is 0.45 above
// it. The free cell it finds would also lie past row 199, but the expected refusal speaks of the
// 2401 entries.
const json kAboveTheTopRow = {{"type", "egg"},
                              {"touched", Cell(5, 199)},
                              {"contact", {{"x", 11 * 0.45}, {"y", 199 * 0.7794 + 0.45}}},
                              {"id", 2}};
const json kBelowRowZero = {{"type", "egg"},
                            {"touched", Cell(3, 0)},
                            {"contact", {{"x", 6 * 0.45 - 0.2}, {"y", -0.4}}},
                            {"id", 2}};
// In Endless a shot at the top wall takes no cell, so this event leaves the board unchanged. It
// lets a test have a board read and written back without altering it, which holds only while the
// boards it is used with are in Endless mode.
const json kLostShot = {{"type", "wallTop"}, {"contact", {{"x", 0}, {"y", 0}}}, {"id", 3}};

// A board at the edge of the input's limits and a shot on it: the boards the lab writes it reads
// back as they were written, or, when the shot would take the board past the limits, it refuses.
struct RoundTrip {
    const char* name;
    // A function rather than a value, so the board, up to 2400 cells, is built when its test runs
    // and not while the cases are registered. Lambdas without captures convert to this pointer.
    json (*board)();
    // A reference, so the event has to outlive the case. The cases name constants at namespace
    // scope; a temporary written in the table would be gone before the test ran.
    const json& event;
    const char* refusal;  // null when the run must succeed
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& c) {
    return out << c.name;
}

class BoardLabRoundTripTest : public BoardLabTest,
                              public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(BoardLabRoundTripTest, ReadsWhatItWrites) {
    const RoundTrip& c = GetParam();
    const json input = {{"board", c.board()}, {"events", {c.event}}};
    if (c.refusal) {
        ExpectRefused(Run(input.dump()), c.refusal);
        return;
    }
    // at throws when the list is empty, so a failed first run ends the test here instead of
    // reading past the end. The board is copied out before the temporary list is destroyed.
    const json written = Results(input).at(0)["board"];
    // The first run's output is fed in as it came, with fields the original input left out. Since
    // the lost shot changes nothing, a difference below means that a field was lost or altered in
    // reading or writing.
    const json again = Results({{"board", written}, {"events", {kLostShot}}});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["board"], written);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BoardLabRoundTripTest,
    ::testing::Values(
        RoundTrip{"full grid whose shot falls", FullGrid, kIntoTheFullGrid, nullptr},
        RoundTrip{"ROWS at its limit",
                  [] {
                      // The limit itself is allowed: 1000000 must be read and written back, and
                      // only a shot that raises it is refused, as in the last case.
                      json board = RowZero();
                      board["ROWS"] = 1000000;
                      return board;
                  },
                  kLostShot, nullptr},
        RoundTrip{"2401st egg above the top row", FullGrid, kAboveTheTopRow,
                  "events[0] leaves a board past the input's limits (board.cells holds 2401 "
                  "entries; at most 2400)"},
        RoundTrip{"top row raised past 199",
                  [] {
                      json board = RowZero();
                      // This egg is cells[12] on the way in. Landing below row 0 puts the new egg
                      // first and moves each row up by one, so it becomes cells[13] in row 200,
                      // which is what the refusal names.
                      board["cells"].push_back({{"x", 0}, {"y", 199}, {"id", 3}});
                      return board;
                  },
                  kBelowRowZero,
                  "events[0] leaves a board past the input's limits (board.cells[13].y must "
                  "be an integer in 0..199)"},
        RoundTrip{"ROWS raised past its limit",
                  [] {
                      json board = RowZero();
                      board["ROWS"] = 1000000;
                      return board;
                  },
                  kBelowRowZero,
                  "events[0] leaves a board past the input's limits (board.ROWS must be an "
                  "integer in 0..1000000)"}),
    [](const auto& info) { return CaseName(info.param.name); });

// Inputs too large to be real cases: `rows` full rows (row numbers repeat past 199, but the count
// is refused first) and `events` shots, each printing a board of some 2400 cells.
struct OversizedInput {
    const char* name;
    int rows;
    int events;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const OversizedInput& c) {
    return out << c.name;
}

class BoardLabSizeTest : public BoardLabTest,
                         public ::testing::WithParamInterface<OversizedInput> {};

TEST_P(BoardLabSizeTest, RefusesInputsPastTheLimits) {
    json cells = json::array();
    // 201 rows give 201 x 12 = 2412 cells. In the last case neither count is over its limit, but
    // 105 boards of 2400 cells would list 252000, more than 250000. The case with 10001 events
    // would list too many cells as well, yet the number of events is what gets reported.
    for (int y = 0; y < GetParam().rows; ++y)
        for (int x = 0; x < 12; ++x) cells.push_back({{"x", x}, {"y", y % 200}, {"id", 1}});
    const json shot = {{"type", "egg"},
                       {"touched", Cell(5, 1)},
                       {"contact", {{"x", 10 * 0.45}, {"y", 0.7794 - 0.45}}},
                       {"id", 2}};
    // The parentheses matter: this constructor makes an array of that many copies of the shot,
    // whereas braces would make an array of two elements, the number and the shot.
    const json events(static_cast<size_t>(GetParam().events), shot);
    ExpectRefused(Run(json{{"board", {{"cells", cells}}}, {"events", events}}.dump()),
                  GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BoardLabSizeTest,
    ::testing::Values(OversizedInput{"more than 2400 cells", 201, 1,
                                     "board.cells holds 2412 entries; at most 2400"},
                      OversizedInput{"more than 10000 events", 3, 10001,
                                     "events holds 10001 entries; at most 10000"},
                      OversizedInput{"boards too large to print", 200, 105,
                                     "would list more than 250000 cells"}),
    [](const auto& info) { return CaseName(info.param.name); });

// Sources the lab must refuse at once: anything but a regular file of a sane size.
struct BadSource {
    const char* name;
    // The lab's arguments, made ready in the test's folder.
    std::string (*arguments)(const std::filesystem::path& dir);
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const BadSource& c) {
    return out << c.name;
}

// Makes the path one word for the shell. A "<" put in front of the result turns it into a
// redirection, which is how a folder becomes standard input below.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

class BoardLabSourceTest : public BoardLabTest, public ::testing::WithParamInterface<BadSource> {};

// The test sets no time limit of its own. A lab that waited for the fifo or read the endless
// device to its end would not return, so the refusal has to come from the kind of file or from a
// bound on what is read.
TEST_P(BoardLabSourceTest, RefusesWithoutHangingOrGrowing) {
    ExpectRefused(RunWith(GetParam().arguments(dir)), GetParam().message);
}

// /dev/zero appears twice because the two ways in are judged differently: named as a file it is
// refused for its kind, while as standard input it is refused once it proves larger than 4 MiB.
INSTANTIATE_TEST_SUITE_P(
    Sources, BoardLabSourceTest,
    ::testing::Values(
        BadSource{"folder", [](const std::filesystem::path& dir) { return Quoted(dir); },
                  "is not a regular file"},
        BadSource{"fifo without a writer",
                  [](const std::filesystem::path& dir) {
                      // Opening a fifo for reading normally blocks until some process opens it for
                      // writing, and none does here. TearDown removes it together with the folder.
                      const auto fifo = dir / "fifo";
                      ::mkfifo(fifo.c_str(), 0600);
                      return Quoted(fifo);
                  },
                  "is not a regular file"},
        BadSource{"endless device",
                  [](const std::filesystem::path&) { return std::string("/dev/zero"); },
                  "/dev/zero is not a regular file"},
        BadSource{"endless standard input",
                  [](const std::filesystem::path&) { return std::string("</dev/zero"); },
                  "standard input is larger than 4 MiB"},
        BadSource{"folder as standard input",
                  [](const std::filesystem::path& dir) { return "<" + Quoted(dir); },
                  "standard input is a folder"},
        BadSource{"file past 4 MiB",
                  [](const std::filesystem::path& dir) {
                      const auto big = dir / "big.json";
                      // 4 x 1024 x 1024 + 1 = 4194305 bytes, one more than 4 MiB. The content is
                      // blank, so the expected message can come only from the size and not from a
                      // bad value.
                      std::ofstream(big) << std::string(4 * 1024 * 1024 + 1, ' ');
                      return Quoted(big);
                  },
                  "is larger than 4 MiB"},
        BadSource{"missing file",
                  [](const std::filesystem::path& dir) { return Quoted(dir / "missing.json"); },
                  "cannot read"}),
    [](const auto& info) { return CaseName(info.param.name); });

// What a developer asks of the lab before giving it a board; the manual page is made from it.
struct InfoOption {
    const char* name;
    const char* argument;
    const char* answer;  // a pattern for the whole of standard output
};

std::ostream& operator<<(std::ostream& out, const InfoOption& c) {
    return out << c.name;
}

class BoardLabInfoTest : public BoardLabTest, public ::testing::WithParamInterface<InfoOption> {};

// An empty standard input is given on purpose: a lab that did go on to read a board would meet the
// end at once and fail the checks, rather than wait for input from the terminal.
TEST_P(BoardLabInfoTest, AnswersAndExitsZeroWithoutReadingABoard) {
    const LabRun run = RunWith(std::string(GetParam().argument) + " </dev/null");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // regex_match has to cover the whole output, so a line too many fails the version case, whose
    // pattern allows one line such as "eggsling-lab 1.2". The help pattern bridges its gaps with
    // [\s\S]* because a dot does not match line ends in this syntax.
    EXPECT_TRUE(std::regex_match(run.out, std::regex(GetParam().answer))) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BoardLabInfoTest,
    ::testing::Values(
        InfoOption{"help", "--help",
                   R"(Lands shots on a board[\s\S]*\nUsage: eggsling-lab \[OPTIONS\] )"
                   R"(\[FILE\]\n[\s\S]*standard input without it[\s\S]*--version[\s\S]*)"},
        InfoOption{"version", "--version", R"(eggsling-lab \d+\.\d+(\.\d+)*\n)"}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
