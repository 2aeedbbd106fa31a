// What a desktop program is expected to do: say its version, list a player's options apart from
// a developer's, and keep its data where the base directory rules put it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "app/DeviceSetup.h"

namespace {

// An `exitCode` of -1 means that the program could not be started through a pipe or did not end by
// exiting, for example when a signal killed it.
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

ProgramRun RunProgram(const std::string& arguments) {
    ProgramRun run;
    // The shell splits `arguments` into words, so a value with spaces needs its own quotes.
    // Sending standard error into the pipe puts a failed run's messages in `output`, which the
    // tests print.
    FILE* pipe = popen((std::string(EGGSLING_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    // fgets takes at most 255 characters at a time; a longer line arrives in pieces that are
    // joined again in `output`.
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    // pclose waits for the program and returns a wait status, not the exit code, so the code has
    // to be taken out with the macros. It comes after the reading loop has met the end of the
    // output.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(VersionOptionTest, PrintsTheNameAndVersionAndExitsZero) {
    const ProgramRun run = RunProgram("--version");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The whole output has to match, so an extra warning line fails the test too. "1.2" and
    // "1.2.3" are accepted as versions, a bare "1" is not.
    EXPECT_TRUE(std::regex_match(run.output, std::regex(R"(eggsling \d+\.\d+(\.\d+)*\n)")))
        << run.output;
}

// --help, and the manual page made from it, shows a player's few options first and the rest in
// a group of their own.
struct HelpEntry {
    const char* name;
    const char* option;  // as --help starts its line
    bool forPlayers;
};

std::ostream& operator<<(std::ostream& out, const HelpEntry& entry) {
    return out << entry.name;
}

class HelpOptionTest : public testing::TestWithParam<HelpEntry> {};

TEST_P(HelpOptionTest, ListsAPlayersOptionsBeforeTheDevelopersGroup) {
    const ProgramRun run = RunProgram("--help");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t developers = run.output.find("\nDeveloper options:\n");
    ASSERT_NE(developers, std::string::npos) << run.output;
    // The line break and two spaces tie the match to the start of an option's line, and the space
    // after it stops a longer option with the same beginning from matching.
    const size_t line = run.output.find("\n  " + std::string(GetParam().option) + " ");
    ASSERT_NE(line, std::string::npos) << run.output;
    // Both positions are known to be found by now, so comparing them tells which side of the
    // heading the option is on.
    EXPECT_EQ(line < developers, GetParam().forPlayers) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Options, HelpOptionTest,
    testing::Values(
        HelpEntry{"Help", "-h,--help", true}, HelpEntry{"Version", "--version", true},
        HelpEntry{"Size", "--size", true}, HelpEntry{"FullScreen", "--fullscreen", true},
        HelpEntry{"Language", "--lang", true}, HelpEntry{"DataFolder", "--data-dir", true},
        HelpEntry{"Headless", "--headless", false}, HelpEntry{"Offscreen", "--offscreen", false},
        HelpEntry{"Seed", "--seed", false}, HelpEntry{"Bot", "--bot", false},
        HelpEntry{"Ads", "--ads", false}, HelpEntry{"Tap", "--tap", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DataDirCase {
    const char* name;
    const char* xdgDataHome;  // null: unset
    const char* home;         // null: unset
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const DataDirCase& c) {
    return out << c.name;
}

// Sets or unsets one environment variable for a scope and puts the earlier state back at its end,
// so that cases do not affect each other.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may overwrite the text getenv points to. `old_`
        // stays unset when there was no variable, and the destructor then removes it instead of
        // leaving it empty.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class DefaultDataDirTest : public testing::TestWithParam<DataDirCase> {};

TEST_P(DefaultDataDirTest, FollowsTheBaseDirectoryRules) {
    const DataDirCase& c = GetParam();
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(app::DefaultDataDir(), c.expected);
}

// An unset, empty or relative XDG_DATA_HOME falls back to the folder under HOME; with neither
// variable the data goes under the current folder.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataDirTest,
    testing::Values(
        DataDirCase{"XdgDataHomeSet", "/data/alice", "/home/alice", "/data/alice/eggsling"},
        DataDirCase{"XdgDataHomeUnset", nullptr, "/home/alice",
                    "/home/alice/.local/share/eggsling"},
        DataDirCase{"XdgDataHomeEmpty", "", "/home/alice", "/home/alice/.local/share/eggsling"},
        DataDirCase{"XdgDataHomeRelativeIsIgnored", "data", "/home/alice",
                    "/home/alice/.local/share/eggsling"},
        DataDirCase{"NoHomeAtAll", nullptr, nullptr, "./eggsling"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
