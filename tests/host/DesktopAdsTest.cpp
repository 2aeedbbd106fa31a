/*
 * Runs the game's AdsManager against the desktop plug-ins and checks which states a popup's
 * callback receives, and when. A call goes from the manager to the plug-in, whose answers come
 * back on the host's callback thread and wait there for a frame. The tests therefore use Settle,
 * which waits for that thread and then steps once. In the recorded pairs the second number is 1
 * for ShowFull and 2 for ShowGift.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/flow/EventDispatcher.h"
#include "host/HostTestSupport.h"

namespace {

using ads_test::DelegateLog;
using host_test::HostFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = std::pair<int32_t, int32_t>;

class DesktopAdsTest : public ::testing::Test, public HostFixture {};

TEST_F(DesktopAdsTest, TheHostsStepListsReplaceTheDefaultsOnlyAfterAFrame) {
    ads = ads_test::CreateAdsManager(h);
    // Waiting without stepping shows that the lists have been answered but not yet handed over;
    // the defaults must still stand.
    plugins->Callbacks().WaitIdle();
    EXPECT_THAT(ads->ListStepShowFull, ElementsAre(1, 0));
    h.Step();
    EXPECT_THAT(ads->ListStepShowFull, ElementsAre(1, 2, 0));
    EXPECT_THAT(ads->ListStepShowGift, ElementsAre(2, 0));
    EXPECT_THAT(ads->ListStepShowNative, ElementsAre(3, 0));
    EXPECT_EQ(engine::Prefs().GetString("idxshowgift"), "2,0");
}

TEST_F(DesktopAdsTest, RewardedVideoClosedEarlyIsNotCompleted) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    ASSERT_TRUE(plugins->Ads().Modal());
    // Press runs one frame with the finger down and never lifts it, so the close button has to
    // react to the touch going down.
    Press(Center(plugins->Ads().CloseButtonRect()));
    Settle();
    // Closing early gives 4 where watching to the end gives 5; 6 and 7 follow in both cases.
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2), State(4, 2), State(6, 2), State(7, 2)));
    EXPECT_FALSE(ads->mIsShowingAds);
    EXPECT_FALSE(plugins->Ads().Modal());
}

TEST_F(DesktopAdsTest, AnswersFromTheHostsThreadReachTheGameOnlyOnAFrame) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    // The answer has now been sent, but no frame has run, so the log must still be empty.
    plugins->Callbacks().WaitIdle();
    EXPECT_THAT(revival.calls, IsEmpty());
    h.Step();
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2)));

    // Called on the plug-in directly, because the fixture's Back would also step a frame and
    // deliver the answers.
    plugins->Ads().Back();
    plugins->Callbacks().WaitIdle();
    // The plug-in's own state changed at once; the popup hears of it on the next frame.
    EXPECT_FALSE(ads->mIsShowingAds);
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2)));
    h.Step();
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2), State(4, 2), State(6, 2), State(7, 2)));
}

TEST_F(DesktopAdsTest, RewardedVideoWatchedToTheEndIsCompleted) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    // The game's clock stands still behind the video; the video's own does not.
    engine::Time::SetTimeScale(0);
    // 25 steps of 0.1 are 2.5 seconds, past the 2 second countdown that Quick sets for rewarded
    // videos.
    h.Step(25, 0.1);
    Back();
    // The time scale is global, so it must be put back before the test ends.
    engine::Time::SetTimeScale(1);
    Settle();
    EXPECT_THAT(revival.calls, ElementsAre(State(2, 2), State(5, 2), State(6, 2), State(7, 2)));
}

TEST_F(DesktopAdsTest, AnInterstitialClosesOnlyAfterItsCountdownAndRestartsTheInterval) {
    StartAds();
    // Without forcing, ShowFull depends on the time since the last ad; the last line of this test
    // shows it refused right after one.
    clock.Advance(30);
    DelegateLog pause;
    ASSERT_TRUE(ads->ShowFull(pause.Callback(), false));
    // Only a frame or so of the 1 second countdown has passed, so this back press must leave the
    // ad open.
    Back();
    Settle();
    EXPECT_THAT(pause.calls, ElementsAre(State(2, 1)));
    EXPECT_TRUE(plugins->Ads().Modal());

    // 12 steps of 0.1 are 1.2 seconds, just past the countdown.
    h.Step(12, 0.1);
    // Moves the clock between opening and closing, so that the check on mPreTimeAds can tell the
    // two times apart.
    clock.Advance(5);
    Back();
    Settle();
    EXPECT_THAT(pause.calls, ElementsAre(State(2, 1), State(6, 1), State(7, 1)));
    EXPECT_EQ(ads->mPreTimeAds, clock.Now());
    EXPECT_FALSE(ads->ShowFull(nullptr, false));
}

TEST_F(DesktopAdsTest, AFullScreenAdTakesEveryTouchAndTheBackKey) {
    StartAds();
    DelegateLog revival;
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    Tap({540, 960});
    Back();
    // Checked before anything else is tapped: neither the tap nor the back press may leak into the
    // frames that handled them.
    EXPECT_EQ(probe->framesWithTouches, 0);
    EXPECT_EQ(probe->backPresses, 0);
    Settle();
    // The back key closed the video; the tap on the ad counted as a click.
    EXPECT_THAT(revival.calls,
                ElementsAre(State(2, 2), State(3, 2), State(4, 2), State(6, 2), State(7, 2)));

    Tap({540, 960});
    EXPECT_GT(probe->framesWithTouches, 0);
}

TEST_F(DesktopAdsTest, OnlyOneFullScreenAdAtATime) {
    StartAds();
    ASSERT_TRUE(ads->ShowGift(nullptr));
    // Refused even with true as the second argument, because the video is still open.
    EXPECT_FALSE(ads->ShowFull(nullptr, true));
}

TEST_F(DesktopAdsTest, BannerIsDrawnAtTheOffsetAndAnnouncedOnce) {
    StartAds();
    int announced = 0;
    const EventCallback listener(4321, [&] { ++announced; });
    EventDispatcher::Instance().AddListener(EventKey::ON_BANNER_ADS_SHOWED, listener);
    ads->ShowBanner(132);
    // The same request again must not raise a second event.
    ads->ShowBanner(132);
    Settle();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(plugins->Ads().BannerVisible());
    // Measured from the top: the banner spans 132 to 282, so the later tap at 960 is well clear of
    // it.
    EXPECT_EQ(plugins->Ads().BannerRect(), (engine::Rect{0, 132, 1080, 150}));
    EXPECT_FLOAT_EQ(ads->GetHeightBanner(), 150);
    // Touches below the banner still reach the game.
    Tap({540, 960});
    EXPECT_GT(probe->framesWithTouches, 0);
    ads->HideBanner();
    EXPECT_FALSE(plugins->Ads().BannerVisible());
    // The dispatcher outlives this test while the listener holds a reference to a local counter,
    // so it has to be removed.
    EventDispatcher::Instance().RemoveListener(EventKey::ON_BANNER_ADS_SHOWED, listener);
}

TEST_F(DesktopAdsTest, NativeAdIsShownAndRemovedByType) {
    StartAds();
    const int32_t type = ads->GetShowNative();
    EXPECT_EQ(type, 3);
    ads->ShowNative(type);
    EXPECT_EQ(plugins->Ads().NativeShown(), 3);
    EXPECT_EQ(ads->GetHeiNative(type), 420);
    // Removing a type that is not on screen must leave the shown one alone.
    ads->RemoveNative(2);
    EXPECT_EQ(plugins->Ads().NativeShown(), 3);
    ads->RemoveNative(3);
    EXPECT_FALSE(plugins->Ads().NativeShown());
}

TEST(DesktopAdsNeverTest, WithNoAdsReadyNothingIsShown) {
    host::HostOptions options = HostFixture::Quick();
    options.ads = host::AdsReadiness::Never;
    // Built by hand rather than inherited, because the options must be known when the fixture is
    // constructed.
    HostFixture f(options);
    f.StartAds();
    EXPECT_FALSE(f.ads->ShowFull(nullptr, true));
    EXPECT_FALSE(f.ads->ShowGift(nullptr));
    // -1 is the answer when no type in the list is ready.
    EXPECT_EQ(f.ads->GetShowNative(), -1);
    EXPECT_FLOAT_EQ(f.ads->GetHeightBanner(), 0);
    f.ads->ShowBanner(0);
    EXPECT_FALSE(f.plugins->Ads().BannerVisible());
    EXPECT_FALSE(f.plugins->Ads().Modal());
}

}  // namespace
