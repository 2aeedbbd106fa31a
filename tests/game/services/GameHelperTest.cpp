/*
 * Checks the static device helpers of GameHelper: language code, unsafe screen bands, local time,
 * opening of addresses and the plug-in calls. The inputs are process-wide, such as the simulated
 * device, the TZ variable, the injected clock and the plug-in bridge. Tests therefore set what
 * they need, call the helper and put the state back, through a fixture, a scope object or a
 * closing call. Where something would leave the game, a recorder takes the call and the test
 * compares what arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device/RecordingLauncher.h"

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

#include "engine/plugins/PluginBridge.h"
#include "engine/testing/Harness.h"
#include "game/services/GameHelper.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct LanguageCase {
    std::string system;
    std::string expected;

    // GoogleTest finds this friend by argument-dependent lookup and uses it to print the parameter
    // when a case fails.
    friend void PrintTo(const LanguageCase& c, std::ostream* os) {
        *os << "system language \"" << c.system << "\"";
    }
};

class GameHelperLanguageTest : public ::testing::TestWithParam<LanguageCase> {
  protected:
    // The device settings outlive the test, so the defaults go back in even after a failed
    // expectation.
    void TearDown() override { engine::testing::ApplyDevice({}); }
};

TEST_P(GameHelperLanguageTest, OnlyVietnameseGetsVI) {
    engine::testing::HarnessOptions options;
    options.language = GetParam().system;
    engine::testing::ApplyDevice(options);
    EXPECT_EQ(GameHelper::GetLanguage(), GetParam().expected);
}

// Anything but "Vietnamese" falls back to "EN", including a system that reports no language at
// all.
INSTANTIATE_TEST_SUITE_P(Languages, GameHelperLanguageTest,
                         ::testing::Values(LanguageCase{"Vietnamese", "VI"},
                                           LanguageCase{"English", "EN"},
                                           LanguageCase{"French", "EN"}, LanguageCase{"", "EN"}),
                         [](const auto& info) {
                             // GoogleTest does not accept an empty test name, so the case with an
                             // empty language gets a name of its own.
                             return info.param.system.empty() ? std::string("NoLanguage")
                                                              : info.param.system;
                         });

TEST(GameHelperTest, UnsafeBandsComeFromTheSafeArea) {
    engine::testing::HarnessOptions options;
    options.width = 1080;
    options.height = 2400;
    options.safeTop = 132;
    options.safeBottom = 66;
    engine::testing::ApplyDevice(options);
    EXPECT_FLOAT_EQ(GameHelper::GetHightIpx(), 132.0f);
    EXPECT_FLOAT_EQ(GameHelper::GetHightSafeArea(), 66.0f);

    // With default options both bands must drop to zero, which shows that the values are read
    // afresh and not kept from the first device.
    engine::testing::ApplyDevice({});
    EXPECT_FLOAT_EQ(GameHelper::GetHightIpx(), 0.0f);
    EXPECT_FLOAT_EQ(GameHelper::GetHightSafeArea(), 0.0f);
}

// Sets the process time zone while it lives.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once setenv runs.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        // A variable that was unset before is removed again, not left as an empty string, and
        // tzset makes the C library pick up the restored zone.
        previous_ ? setenv("TZ", previous_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

  private:
    // Empty when TZ was not set at all, which differs from TZ set to an empty string.
    std::optional<std::string> previous_;
};

TEST(GameHelperTest, SecondsAreCountedOnTheLocalWallClock) {
    const TimeZone plusSeven("ICT-7");  // POSIX form: seven hours ahead of UTC, no tz files needed
    // The helper is called between two clock readings, so a second that ticks over during the test
    // cannot make it fail. The expected shift is 7 * 3600 = 25200 seconds.
    const int64_t before = std::time(nullptr);
    const int64_t local = GameHelper::systemCurrentSecond();
    const int64_t after = std::time(nullptr);
    EXPECT_GE(local, before + 7 * 3600);
    EXPECT_LE(local, after + 7 * 3600);
}

TEST(GameHelperTest, AnInjectedClockIsUsedUntilCleared) {
    GameHelper::SetClock([] { return int64_t{1234}; });
    EXPECT_EQ(GameHelper::systemCurrentSecond(), 1234);
    // An empty function brings the real clock back. It also keeps the fixed time from leaking into
    // later tests. Any present-day time is far above 1234, so the comparison tells the two clocks
    // apart.
    GameHelper::SetClock({});
    EXPECT_GT(GameHelper::systemCurrentSecond(), 1234);
}

class GameHelperUrlTest : public ::testing::Test {
  protected:
    RecordingLauncher launcher;
    // Refers into the launcher, so it must be declared after it: members are initialised in
    // declaration order.
    std::vector<std::vector<std::string>>& spawned = launcher.spawned;
};

TEST_F(GameHelperUrlTest, WebAndMailAddressesGoToTheDesktopAsOneArgument) {
    for (const std::string url :
         {"https://example.invalid/policy", "HTTP://EXAMPLE.INVALID", "mailto:a@example.invalid",
          "https://example.invalid/a;rm$(id)`x`|y&z"}) {
        // One launcher serves the whole loop, so earlier launches are dropped to let the matcher
        // demand exactly one for the current address.
        spawned.clear();
        GameHelper::OpenUrl(url);
        // The nested matcher wants one launch with two arguments. The address with shell
        // characters must arrive unchanged as a single argument, neither split nor escaped.
        EXPECT_THAT(spawned, ElementsAre(ElementsAre("xdg-open", url))) << url;
    }
}

TEST_F(GameHelperUrlTest, OtherAddressesAreRefusedAndLogged) {
    for (const std::string url :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "http://", "https://a b",
          "https://a\nb", "ftp://example.invalid", "/usr/bin/xterm", "httpx://example.invalid"}) {
        // A fresh capture for each address means that a refusal logged for an earlier one cannot
        // satisfy the check.
        engine::testing::LogCapture log;
        GameHelper::OpenUrl(url);
        EXPECT_TRUE(log.Contains("[WebAddress] Refused to open")) << url;
    }
    EXPECT_THAT(spawned, IsEmpty());
}

TEST(GameHelperPluginTest, DevicePlugInsAreCalledByNameWithTheirArguments) {
    std::vector<std::string> calls;
    auto record = [&calls](const char* cls, const char* method) {
        engine::PluginBridge::RegisterStatic(
            cls, method, [&calls, method](const engine::PluginArgs& args) {
                std::string line = method;
                // std::get throws if the argument is not an int, so a value passed with another
                // type fails the test instead of being converted.
                for (const auto& value : args) line += " " + std::to_string(std::get<int>(value));
                calls.push_back(line);
                return engine::PluginValue{};
            });
    };
    record(GameHelper::FILE_HELPER, "shareApp");
    record(GameHelper::FILE_HELPER, "rate");
    record(GameHelper::FILE_GG_HELPER, "showLeaderBoard");
    record(GameHelper::FILE_GG_HELPER, "submitScore");
    GameHelper::ShareApp();
    GameHelper::RateApp();
    GameHelper::ShowLeardBoard(-1);
    GameHelper::SumitScore(4200, 3);
    EXPECT_THAT(calls, ElementsAre("shareApp", "rate", "showLeaderBoard -1", "submitScore 4200 3"));
    // The handlers refer to the local list, so they must be gone from the bridge before the test
    // returns.
    engine::PluginBridge::UnregisterClass(GameHelper::FILE_HELPER);
    engine::PluginBridge::UnregisterClass(GameHelper::FILE_GG_HELPER);
}

}  // namespace
