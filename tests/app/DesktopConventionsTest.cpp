// What a desktop program is expected to do: say its version, and keep its data where the
// base directory rules put it.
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

TEST(VersionOptionTest, PrintsTheNameAndVersionAndExitsZero) {
    // Error output is folded in, so a stray warning fails the match below as well.
    FILE* pipe = popen((std::string(EGGSLING_BINARY) + " --version 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: a program killed by a signal has to be told
    // apart first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // The match covers the whole output: "eggsling 1.4" and "eggsling 1.4.2" pass with their
    // newline, while "eggsling 1" or a second line does not.
    EXPECT_TRUE(std::regex_match(output, std::regex(R"(eggsling \d+\.\d+(\.\d+)*\n)"))) << output;
}

struct DataDirCase {
    const char* name;
    const char* xdgDataHome;  // null: unset
    const char* home;         // null: unset
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const DataDirCase& c) {
    return out << c.name;
}

// Sets or unsets one variable for a scope and puts the old state back at its end, so cases do not
// leak into each other. The name is kept as a pointer and must outlive the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv may invalidate the pointer that getenv
        // returned. An empty optional remembers that the variable was unset, which differs from
        // set but empty.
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
    // Both variables are pinned in every case, so the machine's own environment cannot sway the
    // result.
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(app::DefaultDataDir(), c.expected);
}

// Only an absolute XDG_DATA_HOME counts: unset, empty or relative, it gives way to .local/share
// under the home folder. With no home either, the path falls back to the current folder.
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
