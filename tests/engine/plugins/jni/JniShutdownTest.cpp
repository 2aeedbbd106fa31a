// The process ends while a plug-in's thread keeps calling back: each run is a child process
// (a death test), since the exit itself is what is checked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "TestCaseNames.h"
#include "engine/device/Device.h"
#include "engine/plugins/PluginBridge.h"
#include "engine/plugins/PluginMessages.h"
#include "engine/plugins/jni/JniTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr int kNoJava = 3;

// The JVM's crash reports ("hs_err_pid123.log") that turn up in a folder, removed once seen.
class CrashReports {
  public:
    explicit CrashReports(fs::path folder) : folder_(std::move(folder)), known_(List()) {}

    // Those that appeared since the last look.
    std::vector<fs::path> TakeNew() {
        std::vector<fs::path> fresh;
        for (const fs::path& report : List())
            if (!known_.contains(report)) fresh.push_back(report);
        for (const fs::path& report : fresh) fs::remove(report);
        return fresh;
    }

  private:
    std::set<fs::path> List() const {
        std::set<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder_, error))
            if (entry.path().filename().string().starts_with("hs_err_pid"))
                found.insert(entry.path());
        return found;
    }

    const fs::path folder_;
    const std::set<fs::path> known_;
};

// Starts the plug-ins with `data` as the data folder; exits the child when Java cannot start.
std::unique_ptr<jni_test::JavaPlugins> StartJava(const fs::path& data) {
    engine::Device().persistentDataPath = data.string();
    auto java = std::make_unique<jni_test::JavaPlugins>();
    if (!java->error.empty()) std::exit(kNoJava);
    return java;
}

// A game object that receives the flood until it is destroyed.
class Inbox {
  public:
    Inbox()
        : id_(engine::PluginMessages::RegisterReceiver(
              "Inbox", "onFlood", [this](const std::string&) { received.fetch_add(1); })) {}
    ~Inbox() { engine::PluginMessages::UnregisterReceiver(id_); }
    Inbox(const Inbox&) = delete;
    Inbox& operator=(const Inbox&) = delete;

    std::atomic<long> received = 0;

  private:
    const int id_;
};

struct ShutdownCase {
    const char* name;
    bool garbage;    // random names and texts instead of the inbox's
    bool stopFirst;  // the plug-ins, then the inbox, go before the exit, as in the program
};
void PrintTo(const ShutdownCase& c, std::ostream* out) {
    *out << c.name;
}

[[noreturn]] void FloodThenExit(const ShutdownCase& c, const fs::path& data) {
    std::unique_ptr<jni_test::JavaPlugins> java = StartJava(data);
    auto inbox = std::make_unique<Inbox>();
    const engine::PluginClass flood("test.plugins.Flood");
    flood.CallStatic("start", "Inbox", "onFlood", c.garbage);
    // The shutdown begins amid messages already on their way.
    while (flood.CallStatic<long long>("sent") < 200)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (c.stopFirst) {
        java.reset();
        inbox.reset();
    }
    std::exit(0);
}

class JniShutdownTest : public ::testing::TestWithParam<ShutdownCase> {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(JniShutdownTest, APluginCallingBackThroughTheExitLeavesItClean) {
    constexpr int kRuns = 10;
    const jni_test::SharedFolder data(GetParam().name);
    CrashReports working(fs::current_path());
    CrashReports logs(data.Path() / "logs");
    for (int run = 0; run < kRuns; ++run) {
        // A crash in a Java thread may lose the race with the exit, which then reports success.
        EXPECT_EXIT(FloodThenExit(GetParam(), data.Path()), ::testing::ExitedWithCode(0), "")
            << "run " << run;
        EXPECT_THAT(working.TakeNew(), IsEmpty()) << "run " << run;
        EXPECT_THAT(logs.TakeNew(), IsEmpty()) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Floods, JniShutdownTest,
                         ::testing::Values(ShutdownCase{"ToAReceiverStoppedFirst", false, true},
                                           ShutdownCase{"GarbageStoppedFirst", true, true},
                                           ShutdownCase{"ToAReceiverStillRunning", false, false},
                                           ShutdownCase{"GarbageStillRunning", true, false}),
                         PrintedCaseName());

// A real fault for the VM's handler to report, which the undefined-behaviour sanitizer would
// otherwise stop first.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void CrashWithJava(const fs::path& data) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const std::unique_ptr<jni_test::JavaPlugins> java = StartJava(data);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    std::exit(0);
}

TEST(JniCrashReportTest, GoesToTheDataFoldersLogsNotTheWorkingFolder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const jni_test::SharedFolder data("crash");
    CrashReports working(fs::current_path());
    CrashReports logs(data.Path() / "logs");
    // The VM reports the crash and aborts.
    EXPECT_EXIT(CrashWithJava(data.Path()), ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_THAT(working.TakeNew(), IsEmpty());
    EXPECT_THAT(logs.TakeNew(), SizeIs(1));
}

}  // namespace
