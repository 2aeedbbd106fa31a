// The real program plays the same game whichever stand-ins answer its plug-in calls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestCaseNames.h"
#include "game/scenes/RunProgram.h"

namespace {

// What the bot counted in the game; its frame timings differ from run to run.
nlohmann::json GameTotals(const std::string& plugins, const std::string& ads) {
    const program_test::DataDir data("plugins-" + plugins + "-" + ads);
    const program_test::Run run =
        program_test::RunEggsling("--headless --frames 36000 --bot --seed 1 --ads " + ads +
                                  " --plugins " + plugins + " " + data.Option());
    EXPECT_EQ(run.exitCode, 0) << plugins;
    nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    if (!report.is_object()) return run.out;
    report.erase("logicMsMedian");
    report.erase("logicMsP99");
    return report;
}

class PluginBackendsProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PluginBackendsProgramTest, JniPlaysTheSameGameAsTheDesktop) {
    const nlohmann::json desktop = GameTotals("desktop", GetParam());
    ASSERT_TRUE(desktop.contains("score")) << desktop;
    EXPECT_GT(desktop.at("shots").get<int>(), 0);
    EXPECT_EQ(GameTotals("jni", GetParam()), desktop);
}

INSTANTIATE_TEST_SUITE_P(AdReadiness, PluginBackendsProgramTest,
                         ::testing::Values("flaky", "never"), PrintedCaseName());

}  // namespace
