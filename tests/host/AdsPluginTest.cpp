/*
 * Calls the advertising plug-in by class name through the plug-in bridge, as the game does, and
 * checks its answers and what it draws. A plug-in object has to be alive while the calls are made,
 * though no call names it. The drawing tests change its state through the bridge, let it paint
 * into a draw list without a window, and read positions and sizes back from the commands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/plugins/PluginBridge.h"
#include "engine/testing/Harness.h"
#include "host/AdsPlugin.h"
#include "host/HostTestSupport.h"

namespace {

using host::AdsPlugin;
using host::AdsReadiness;
using host::HostOptions;

engine::PluginClass Ads() {
    return engine::PluginClass(AdsPlugin::kClass);
}

HostOptions AlwaysReady() {
    HostOptions options;
    options.ads = AdsReadiness::Always;
    return options;
}

// Builds a new plug-in for the seed and asks 64 times, cycling through networks 0 to 3, so two
// runs with one seed can be compared answer by answer.
std::vector<bool> Readiness(uint32_t seed) {
    HostOptions options;
    options.ads = AdsReadiness::Flaky;
    options.adsSeed = seed;
    host::CallbackWorker callbacks;
    AdsPlugin plugin(options, callbacks);
    std::vector<bool> ready;
    for (int i = 0; i < 64; ++i) ready.push_back(Ads().CallStatic<bool>("checkShowNative", i % 4));
    return ready;
}

TEST(AdsPluginTest, FlakyNetworksAreReadyAboutHalfTheTimeRepeatablyPerSeed) {
    const std::vector<bool> first = Readiness(5);
    EXPECT_EQ(Readiness(5), first);
    EXPECT_NE(Readiness(6), first);
    const auto readyCount = std::count(first.begin(), first.end(), true);
    // About 32 of 64 are expected; the wide bounds allow for chance in the one fixed seed.
    EXPECT_GT(readyCount, 16);
    EXPECT_LT(readyCount, 48);
}

// Ads are always ready here, so a refusal can come only from the number: 4 and -1 lie just outside
// 0 to 3.
TEST(AdsPluginTest, UnknownNetworksAreNeverReady) {
    host::CallbackWorker callbacks;
    AdsPlugin plugin(AlwaysReady(), callbacks);
    EXPECT_FALSE(Ads().CallStatic<bool>("checkShowNative", 4));
    EXPECT_FALSE(Ads().CallStatic<bool>("showFullWithType", -1));
    EXPECT_FALSE(plugin.Modal());
}

class AdsPluginDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::testing::HarnessOptions device;
        device.width = 720;
        device.height = 1280;
        device.safeTop = 80;
        engine::testing::ApplyDevice(device);
    }
    void TearDown() override { engine::testing::ApplyDevice({}); }

    // The order matters: the plug-in is built with the worker and is destroyed before it.
    host::CallbackWorker callbacks;
    AdsPlugin plugin{AlwaysReady(), callbacks};
    host_test::PaintTarget target;
    engine::DrawList& list = target.list;
};

TEST_F(AdsPluginDrawTest, TheBannerScalesWithTheScreenWidthAndSitsAtItsOffset) {
    EXPECT_EQ(Ads().CallStatic<int>("getHeightBanner"), 0);  // nothing loaded yet
    Ads().CallStatic("requestBanner");
    EXPECT_EQ(Ads().CallStatic<int>("getHeightBanner"), 100);
    Ads().CallStatic("showBanner", 80.0f);
    plugin.DrawInline(target.paint);
    ASSERT_FALSE(list.commands.empty());
    // Offset 80 plus half of the height 100 puts the centre at 130.
    EXPECT_EQ(list.commands[0].center, (engine::Vec2{360, 130}));
    EXPECT_EQ(list.commands[0].size, (engine::Vec2{720, 100}));
    Ads().CallStatic("hideBanner");
    // Without clearing, the commands of the first drawing would still be in the list.
    list.Clear();
    plugin.DrawInline(target.paint);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(AdsPluginDrawTest, AFullScreenAdCoversTheScreenWithItsCloseButtonBelowTheNotch) {
    ASSERT_TRUE(Ads().CallStatic<bool>("showGiftWithType", 2));
    plugin.DrawFullScreen(target.paint);
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].center, (engine::Vec2{360, 640}));
    EXPECT_EQ(list.commands[0].size, (engine::Vec2{720, 1280}));
    const engine::Rect close = plugin.CloseButtonRect();
    EXPECT_GE(close.y, 80);
    EXPECT_LE(close.x + close.width, 720);
    const bool drawn = std::any_of(list.commands.begin(), list.commands.end(), [&](const auto& c) {
        return c.size == engine::Vec2{close.width, close.height};
    });
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(target.HasText());
}

TEST_F(AdsPluginDrawTest, TheCountdownStopsAtZero) {
    ASSERT_TRUE(Ads().CallStatic<bool>("showGiftWithType", 0));
    // Of 15 seconds, 14.5 pass and 0.5 remain; 3 more would give -2.5, which is held at 0.
    plugin.Update(14.5f);
    EXPECT_FLOAT_EQ(plugin.FullScreen()->remaining, 0.5f);
    plugin.Update(3);
    EXPECT_FLOAT_EQ(plugin.FullScreen()->remaining, 0);
}

}  // namespace
