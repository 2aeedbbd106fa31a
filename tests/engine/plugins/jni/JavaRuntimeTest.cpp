// How the process's VM is started: what its class path holds, and its options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestCaseNames.h"
#include "engine/plugins/JniPlugins.h"
#include "engine/plugins/PluginBridge.h"
#include "engine/plugins/jni/JniTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Without a colon, find gives npos and substr then returns the whole path.
std::string FirstEntry(const std::string& classPath) {
    return classPath.substr(0, classPath.find(':'));
}

// Binary, so that a jar's bytes come through unchanged. A file that cannot be opened reads as
// empty.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// With a jar that is no jar on its class path, ahead of the engine's own.
std::string StartWith(const fs::path& jar) {
    // The result is the error text, empty when the start worked.
    return engine::UseJniPlugins(
        {.classPath = jar.string() + ":" + EGGSLING_JAVA_CLASS_PATH, .options = {}});
}

struct NotAJarCase {
    const char* name;
    std::string (*contents)();
};
void PrintTo(const NotAJarCase& c, std::ostream* out) {
    *out << c.name;
}

class NotAJarTest : public ::testing::TestWithParam<NotAJarCase> {};

TEST_P(NotAJarTest, IsReportedWithItsPath) {
    const jni_test::SharedFolder folder(GetParam().name);
    const fs::path jar = folder.Path() / "plugins.jar";
    Write(jar, GetParam().contents());
    // Both parts are wanted: the class path has several entries, and the reason alone would not
    // tell which one is wrong.
    EXPECT_THAT(StartWith(jar), AllOf(HasSubstr(jar.string()), HasSubstr("is not a jar")));
    engine::StopJniPlugins();
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotAJarTest,
    ::testing::Values(
        NotAJarCase{"Empty", [] { return std::string(); }},
        NotAJarCase{"Text", [] { return std::string("class path, not a zip\n"); }},
        // A jar's directory is at its end.
        NotAJarCase{"CutShort",
                    [] { return Contents(FirstEntry(EGGSLING_JAVA_CLASS_PATH)).substr(0, 1000); }}),
    PrintedCaseName());

// Run as somebody the file's permissions keep out, which root is not.
[[noreturn]] void StartWithUnreadable(const fs::path& jar) {
    constexpr uid_t kNobody = 65534;
    // The jar is a good one, so only its permissions can be at fault. It is written before they
    // are taken away and before the user changes, since neither state would let it be written.
    Write(jar, Contents(FirstEntry(EGGSLING_JAVA_CLASS_PATH)));
    ::chmod(jar.c_str(), 0);
    // The group goes first: once the user is no longer root, the group cannot be changed. Exit
    // code 2 makes the test fail if either change does not work.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::exit(2);
    std::fputs(StartWith(jar).c_str(), stderr);
    std::exit(0);
}

TEST(UnreadableJarTest, IsReportedAsUnreadableWithItsPath) {
    // In this style the child is a fresh run of the program, not a bare fork, so no VM or thread
    // of an earlier test is in it. It runs this test from the start, so the folder's path must
    // come out the same in parent and child for the message to match.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const jni_test::SharedFolder folder("Unreadable");
    const fs::path jar = folder.Path() / "plugins.jar";
    EXPECT_EXIT(StartWithUnreadable(jar), ::testing::ExitedWithCode(0),
                "cannot read the jar " + jar.string() + ": Permission denied");
}

// Exits with the heap's cap in megabytes.
[[noreturn]] void StartAndTellTheHeap(const engine::JavaVmSettings& settings) {
    // A failed start exits with 0, which is below both accepted ranges and so fails the test.
    if (!engine::UseJniPlugins(settings).empty()) std::exit(0);
    // An exit status carries 8 bits, so a cap has to stay below 256 to come through whole.
    std::exit(engine::PluginClass("test.plugins.Heap").CallStatic<int>("maxMegabytes"));
}

// Garbage collectors keep a little of the cap for themselves.
bool ExitedWithAbout(int status, int megabytes) {
    // For 32 this takes 25 to 32, for 100 it takes 76 to 100. A process ended by a signal does not
    // count.
    return WIFEXITED(status) && WEXITSTATUS(status) <= megabytes &&
           WEXITSTATUS(status) > megabytes * 3 / 4;
}

// Each start needs its own process, because a VM's heap cap is fixed when it starts. The caller's
// -Xmx100m must win over the cap of 32.
TEST(JavaHeapTest, IsCappedForAGameUnlessTheCallerSaysOtherwise) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        StartAndTellTheHeap(jni_test::Settings()),
        [](int status) { return ExitedWithAbout(status, 32); }, "");
    EXPECT_EXIT(
        StartAndTellTheHeap(
            {.classPath = EGGSLING_JAVA_CLASS_PATH, .options = {"-Xmx100m", "-Xms8m"}}),
        [](int status) { return ExitedWithAbout(status, 100); }, "");
}

}  // namespace
