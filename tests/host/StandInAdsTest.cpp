/*
 * Runs the game's ads manager against both backends and checks what an ad call shows, which states
 * it reports, and when. A typical test starts the ads, hands a DelegateLog's callback to ShowGift
 * or ShowFull, acts as the player and then runs frames. The log collects pairs, whose second
 * number is 2 for ShowGift and 1 for ShowFull. Answers from the host wait for a frame, so whether
 * a test waits, steps or settles before it looks decides what it can see.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCaseNames.h"
#include "engine/time/Time.h"
#include "game/flow/EventDispatcher.h"
#include "host/HostTestSupport.h"

namespace {

using ads_test::DelegateLog;
using host_test::HostFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = std::pair<int32_t, int32_t>;

using host_test::Backend;

// The same game against both kinds of stand-ins: the desktop's own and the Java ones.
class StandInAdsTest : public ::testing::TestWithParam<Backend>, public HostFixture {
  protected:
    StandInAdsTest() : HostFixture(Quick(), {}, GetParam()) {}
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies can use the Java side
        // without asking whether it started.
        if (GetParam() == Backend::Jni && !java) GTEST_SKIP() << javaError;
    }
};

TEST_P(StandInAdsTest, TheHostsStepListsReplaceTheDefaultsOnlyAfterAFrame) {
    ads = ads_test::CreateAdsManager(h);
    // The host has had time to answer here, yet the lists below still hold the defaults; the
    // answer is applied by Step.
    WaitIdle();
    EXPECT_THAT(ads->ListStepShowFull, ElementsAre(1, 0));
    h.Step();
    EXPECT_THAT(ads->ListStepShowFull, ElementsAre(1, 2, 0));
    EXPECT_THAT(ads->ListStepShowGift, ElementsAre(2, 0));
    EXPECT_THAT(ads->ListStepShowNative, ElementsAre(3, 0));
    // The gift list is also saved as text: {2, 0} becomes "2,0".
    EXPECT_EQ(engine::Prefs().GetString("idxshowgift"), "2,0");
}

TEST_P(StandInAdsTest, RewardedVideoClosedEarlyIsNotCompleted) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    ASSERT_TRUE(AdModal());
    Press(Center(host::AdsPlugin::CloseButtonRect()));
    Settle();
    // State 4 stands where a video watched to its end reports 5; states 6 and 7 follow in both
    // cases.
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2), State(4, 2), State(6, 2), State(7, 2)));
    EXPECT_FALSE(ads->mIsShowingAds);
    EXPECT_FALSE(AdModal());
}

TEST_P(StandInAdsTest, AnswersFromTheHostsThreadReachTheGameOnlyOnAFrame) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    WaitIdle();
    EXPECT_THAT(revival.calls, IsEmpty());
    h.Step();
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2)));

    AdsBack();
    WaitIdle();
    // The plug-in's own state changed at once; the popup hears of it on the next frame.
    EXPECT_FALSE(ads->mIsShowingAds);
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2)));
    h.Step();
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2), State(4, 2), State(6, 2), State(7, 2)));
}

TEST_P(StandInAdsTest, RewardedVideoWatchedToTheEndIsCompleted) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    // The game's clock stands still behind the video; the video's own does not.
    engine::Time::SetTimeScale(0);
    // 25 frames of 0.1 add up to 2.5, long enough for the video to finish although the time scale
    // is 0.
    h.Step(25, 0.1);
    Back();
    // The scale is static, so it is put back before Settle and whatever runs next.
    engine::Time::SetTimeScale(1);
    Settle();
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2), State(5, 2), State(6, 2), State(7, 2)));
}

TEST_P(StandInAdsTest, AnInterstitialClosesOnlyAfterItsCountdownAndRestartsTheInterval) {
    StartAds();
    // ShowFull with false as its second argument refuses while the interval since the last ad is
    // running, so time has to pass first.
    clock.Advance(30);
    DelegateLog pause;
    ASSERT_TRUE(ads->ShowFull(pause.Callback(), false));
    Back();
    Settle();
    // The first Back came during the countdown and changed nothing: no state beyond 2, and the ad
    // is still up.
    EXPECT_THAT(pause.calls, ElementsAre(State(2, 1)));
    EXPECT_TRUE(AdModal());

    h.Step(12, 0.1);
    // Sets the closing time apart from the opening time; had mPreTimeAds been taken at opening, it
    // would lag by at least 5 below.
    clock.Advance(5);
    Back();
    Settle();
    EXPECT_THAT(pause.calls, ElementsAre(State(2, 1), State(6, 1), State(7, 1)));
    EXPECT_EQ(ads->mPreTimeAds, clock.Now());
    EXPECT_FALSE(ads->ShowFull(nullptr, false));
}

TEST_P(StandInAdsTest, AFullScreenAdTakesEveryTouchAndTheBackKey) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    Tap({540, 960});
    Back();
    // The probe counts the input that reaches the game underneath the ad.
    EXPECT_EQ(probe->framesWithTouches, 0);
    EXPECT_EQ(probe->backPresses, 0);
    Settle();
    // The back key closed the video; the tap on the ad counted as a click.
    EXPECT_THAT(revival.calls,
                ElementsAre(State(2, 2), State(3, 2), State(4, 2), State(6, 2), State(7, 2)));

    // The same tap arrives once the ad is gone, so the zero above was the ad's doing and not a tap
    // that missed.
    Tap({540, 960});
    EXPECT_GT(probe->framesWithTouches, 0);
}

TEST_P(StandInAdsTest, OnlyOneFullScreenAdAtATime) {
    StartAds();
    ASSERT_TRUE(ads->ShowGift(nullptr));
    EXPECT_FALSE(ads->ShowFull(nullptr, true));
}

TEST_P(StandInAdsTest, BannerIsDrawnAtTheOffsetAndAnnouncedOnce) {
    StartAds();
    int announced = 0;
    const EventCallback listener(4321, [&] { ++announced; });
    EventDispatcher::Instance().AddListener(EventKey::ON_BANNER_ADS_SHOWED, listener);
    ads->ShowBanner(132);
    // Repeats the same offset on purpose; Settle then runs frames, so a second announcement would
    // be counted.
    ads->ShowBanner(132);
    Settle();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(AdsShown().bannerVisible);
    // The banner covers y from 132 to 282, which leaves the tap at 960 well below it.
    EXPECT_EQ(host::AdsPlugin::BannerRect(AdsShown().bannerTop), (engine::Rect{0, 132, 1080, 150}));
    EXPECT_FLOAT_EQ(ads->GetHeightBanner(), 150);
    // Touches below the banner still reach the game.
    Tap({540, 960});
    EXPECT_GT(probe->framesWithTouches, 0);
    ads->HideBanner();
    EXPECT_FALSE(AdsShown().bannerVisible);
    // The listener holds a reference to the local counter, so it must be removed before the test
    // returns.
    EventDispatcher::Instance().RemoveListener(EventKey::ON_BANNER_ADS_SHOWED, listener);
}

TEST_P(StandInAdsTest, NativeAdIsShownAndRemovedByType) {
    StartAds();
    const int32_t type = ads->GetShowNative();
    EXPECT_EQ(type, 3);
    ads->ShowNative(type);
    EXPECT_EQ(AdsShown().native, 3);
    EXPECT_EQ(ads->GetHeiNative(type), 420);
    // A type that is not on show removes nothing.
    ads->RemoveNative(2);
    EXPECT_EQ(AdsShown().native, 3);
    ads->RemoveNative(3);
    EXPECT_FALSE(AdsShown().native);
}

// Empty because the options must be changed before the host is built: the test makes its own
// HostFixture, and repeats the Java check that StandInAdsTest does in SetUp.
class StandInAdsNeverTest : public ::testing::TestWithParam<Backend> {};

TEST_P(StandInAdsNeverTest, WithNoAdsReadyNothingIsShown) {
    host::HostOptions options = HostFixture::Quick();
    options.ads = host::AdsReadiness::Never;
    HostFixture f(options, {}, GetParam());
    if (GetParam() == Backend::Jni && !f.java) GTEST_SKIP() << f.javaError;
    f.StartAds();
    EXPECT_FALSE(f.ads->ShowFull(nullptr, true));
    EXPECT_FALSE(f.ads->ShowGift(nullptr));
    EXPECT_EQ(f.ads->GetShowNative(), -1);
    EXPECT_FLOAT_EQ(f.ads->GetHeightBanner(), 0);
    f.ads->ShowBanner(0);
    EXPECT_FALSE(f.AdsShown().bannerVisible);
    EXPECT_FALSE(f.AdModal());
}

INSTANTIATE_TEST_SUITE_P(Backends, StandInAdsTest,
                         ::testing::Values(Backend::Desktop, Backend::Jni), PrintedCaseName());
INSTANTIATE_TEST_SUITE_P(Backends, StandInAdsNeverTest,
                         ::testing::Values(Backend::Desktop, Backend::Jni), PrintedCaseName());

}  // namespace
