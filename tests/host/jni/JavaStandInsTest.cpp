/*
 * Checks the Java side of the plug-ins: that the game's calls find their Java methods, that a
 * setting crosses from Java to the game, and that Java's coin flips match C++ for a given seed.
 * Game calls go through the plug-in bridge, and the tests then read back what they left behind by
 * calling static Java methods or searching the log. A Java that cannot start fails these tests
 * instead of skipping them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TestCaseNames.h"
#include "engine/plugins/PluginBridge.h"
#include "engine/plugins/jni/JniTestSupport.h"
#include "engine/testing/Harness.h"
#include "game/collection/CharacterResource.h"
#include "game/save/PrefData.h"
#include "host/HostTestSupport.h"
#include "host/LeaderboardPlugin.h"
#include "host/SharePlugin.h"

namespace {

using host_test::Backend;
using host_test::HostFixture;

class JavaStandInsTest : public ::testing::Test, public HostFixture {
  protected:
    JavaStandInsTest() : HostFixture(Quick(), {}, Backend::Jni) {}
    void SetUp() override { ASSERT_TRUE(java) << javaError; }

    static engine::PluginClass Java(const char* className) {
        return engine::PluginClass(className);
    }
};

TEST_F(JavaStandInsTest, EveryPlugInMethodIsFoundWithTheGamesTypes) {
    // Opened before StartAds so that complaints about the very first calls are caught too.
    engine::testing::LogCapture log;
    StartAds();  // initAds, requestAdsFull, requestAdsGift, requestAdsNative, requestBanner,
                 // getIdxShowAds
    ads->ShowBanner(90);
    EXPECT_FLOAT_EQ(ads->GetHeightBanner(), 150);
    ads->HideBanner();
    const int32_t native = ads->GetShowNative();
    EXPECT_EQ(native, 3);
    ads->ShowNative(native);
    EXPECT_EQ(ads->GetHeiNative(native), 420);
    ads->RemoveNative(native);
    EXPECT_TRUE(ads->ShowFull(nullptr, true));
    AdsBack();
    EXPECT_FALSE(ads->ShowGift(nullptr));  // the interstitial is still counting down
    GameHelper::ShareApp();
    GameHelper::RateApp();
    GameHelper::SumitScore(480, 2);
    GameHelper::SumitScore(120, 2);
    GameHelper::ShowLeardBoard(-1);
    Settle();

    EXPECT_FALSE(log.Contains("[JniPlugins]")) << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(log.Contains("[PluginBridge]"));
    EXPECT_EQ(Java(host::SharePlugin::kClass).CallStatic<int>("shareCount"), 1);
    EXPECT_EQ(Java(host::SharePlugin::kClass).CallStatic<int>("rateCount"), 1);
    EXPECT_EQ(Java(host::LeaderboardPlugin::kClass).CallStatic<int>("best", 2), 480);
    EXPECT_EQ(Java(host::LeaderboardPlugin::kClass).CallStatic<int>("shownBoard"), -1);
    EXPECT_EQ(AdsShown().native, std::nullopt);
    EXPECT_FALSE(AdsShown().bannerVisible);
}

TEST(JavaStandInsUnlockTest, TheUnlockSettingFromJavasThreadUnlocksEveryCharacter) {
    host::HostOptions options = HostFixture::Quick();
    // Has to be set before the fixture is built from the options.
    options.unlockAll = true;
    HostFixture f(options, {}, Backend::Jni);
    ASSERT_TRUE(f.java) << f.javaError;
    f.StartAds();
    EXPECT_TRUE(PrefData::Data::UnLockAllChar());
    for (const Character& character : CharacterResource::Instance().mCharacters)
        EXPECT_TRUE(PrefData::GetUnlockCharacter(character.id)) << character.id;
}

// The flaky networks' coin: the Java stand-in draws what the desktop's does, seed for seed.
struct Seed {
    // The wrapper gives each case a readable name: Seed{5489} prints as Seed5489.
    uint32_t value;
    friend void PrintTo(const Seed& seed, std::ostream* out) { *out << "Seed" << seed.value; }
};

class JavaCoinTest : public ::testing::TestWithParam<Seed> {
  protected:
    void SetUp() override { ASSERT_EQ(java.error, ""); }
    jni_test::JavaPlugins java;
};

TEST_P(JavaCoinTest, FlipsLikeTheDesktops) {
    constexpr int kFlips = 4000;
    // The standard fixes the generator's sequence but not how bernoulli_distribution uses it, so
    // Java has to follow the library this test is built with. A flip draws at least one number, so
    // 4000 flips go through the generator's 624-word state more than six times.
    std::mt19937 desktop(GetParam().value);
    std::string expected;
    for (int i = 0; i < kFlips; ++i)
        expected += std::bernoulli_distribution(0.5)(desktop) ? '1' : '0';
    // Java's int is signed: seed 2147483648 is passed as -2147483648 and 4294967295 as -1, with
    // the same bits.
    EXPECT_EQ(engine::PluginClass("test.plugins.CoinFlips")
                  .CallStatic<std::string>("flips", static_cast<int>(GetParam().value), kFlips),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, JavaCoinTest,
                         ::testing::Values(Seed{0}, Seed{1}, Seed{2}, Seed{5489}, Seed{2147483648u},
                                           Seed{4294967295u}),
                         PrintedCaseName());

}  // namespace
