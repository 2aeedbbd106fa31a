/*
 * Drives AdsManager from both sides: tests call its show methods and read the calls that reach a
 * fake plug-in, then play the plug-in by sending state texts such as "7-1" to the javaOn methods.
 * A report lowers the showing flag at once, but callbacks, list changes, music and events wait for
 * the next frame, so most tests check before and after a Step. Time comes from a fake clock, which
 * makes the interval rules exact to the second. The last part feeds random texts to the manager
 * and compares the outcome with a separate, simple parser.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device/AppLifecycle.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <regex>
#include <thread>

#include "engine/audio/AudioPlayer.h"
#include "engine/plugins/PluginBridge.h"
#include "engine/plugins/PluginMessages.h"
#include "engine/time/Time.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/EventDispatcher.h"
#include "game/save/PrefData.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsTestSupport.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerBuilder.h"

namespace {

using namespace ads_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Calls = std::vector<std::pair<int32_t, int32_t>>;

// Shared ground for the tests. The clock and the plug-in are declared before the harness, so they
// are destroyed after it and the world never outlives them.
class AdsManagerTest : public ::testing::Test {
  protected:
    // State left by an earlier test is reset before the first scene loads. The second empty scene
    // exists so that a test can change scenes.
    void SetUp() override {
        ResetAdsState();
        h.Scenes().Register({0, "Tests/Ads/Empty", [](engine::World&) {}});
        h.Scenes().Register({1, "Tests/Ads/Other", [](engine::World&) {}});
        h.LoadScene(0);
    }
    void TearDown() override { ResetAdsState(); }

    AdsManager* Start() {
        ads = CreateAdsManager(h);
        // Drops the calls made during start-up, so a test sees only those it causes itself.
        plugin.Clear();
        return ads;
    }

    FakeClock clock;
    FakeAdsPlugin plugin;
    engine::testing::Harness h;
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, StartUpSetsTheDefaultListsThenAsksForBannerAndLists) {
    ads = CreateAdsManager(h);
    // Each list starts and loads its own networks in order: 1 and 0 for full, 0 for gift, 0 for
    // native. Network 0 is therefore started three times, and only the native request carries the
    // screen size.
    EXPECT_THAT(plugin.Calls(),
                ElementsAre("initAds 1", "requestAdsFull 1", "initAds 0", "requestAdsFull 0",
                            "initAds 0", "requestAdsGift 0", "initAds 0",
                            "requestAdsNative 0 1080 1920", "requestBanner", "getIdxShowAds"));
    EXPECT_THAT(ads->ListStepShowFull, ElementsAre(1, 0));
    EXPECT_THAT(ads->ListStepShowGift, ElementsAre(0));
    EXPECT_THAT(ads->ListStepShowNative, ElementsAre(0));
    EXPECT_EQ(ads->mDelTimeAds, 90);
    // The last advert is taken to be two thirds of the interval ago: 60 of 90 seconds, which
    // leaves 30 to wait.
    EXPECT_EQ(ads->mPreTimeAds, clock.Now() - 60);
    EXPECT_EQ(AdsManager::Instance(), ads);
    // Start-up reads the lists but does not write them back.
    EXPECT_FALSE(engine::Prefs().HasKey("idxshowfull"));
}

TEST_F(AdsManagerTest, StartUpReadsStoredListsAndInterval) {
    engine::Prefs().SetString("idxshowfull", "2,3");
    engine::Prefs().SetString("idxshowgift", "1");
    engine::Prefs().SetString("idxshownative", "3,0");
    engine::Prefs().SetInt("timeshowfull", 30);
    ads = CreateAdsManager(h);
    EXPECT_THAT(ads->ListStepShowFull, ElementsAre(2, 3));
    EXPECT_THAT(ads->ListStepShowGift, ElementsAre(1));
    EXPECT_THAT(ads->ListStepShowNative, ElementsAre(3, 0));
    EXPECT_EQ(ads->mDelTimeAds, 30);
    // With a stored interval of 30 the same rule gives 20 seconds back and 10 to wait.
    EXPECT_EQ(ads->mPreTimeAds, clock.Now() - 20);
}

TEST_F(AdsManagerTest, ASecondObjectIsDestroyedAndTheFirstSurvivesSceneLoads) {
    Start();
    // Held weakly, because the duplicate is expected to be gone after the next step and a plain
    // pointer could not show that.
    engine::Weak<AdsManager> second = CreateAdsManager(h);
    h.Step();
    EXPECT_FALSE(second);
    EXPECT_THAT(plugin.Calls({"requestBanner"}), IsEmpty());
    h.LoadScene(1);
    EXPECT_EQ(AdsManager::Instance(), ads);
    // The receiver is still registered after the scene change, so reports keep arriving at the
    // surviving manager.
    EXPECT_TRUE(engine::PluginMessages::HasReceiver("AdsManager", "javaOnShowFull"));
}

TEST_F(AdsManagerTest, DestroyedManagerNoLongerReceivesCallbacks) {
    engine::testing::LogCapture log;
    Start();
    h.GetWorld().DestroyImmediate(ads->Object());
    EXPECT_FALSE(engine::PluginMessages::Send("AdsManager", "javaOnShowFull", "7-1"));
    EXPECT_TRUE(log.Contains("Nobody receives AdsManager.javaOnShowFull"));
}

TEST_F(AdsManagerTest, ShowFullRotatesThroughTheListAndFallsBackToNetworkZero) {
    Start();
    // With list 1,0 the first call tries 1, then 0, then network 0 once more as the fallback. The
    // rotating position then moves one step, whatever the outcome, and the network it now points
    // at is loaded: 0 here, 1 after the second call.
    EXPECT_FALSE(ads->ShowFull(nullptr, true));
    EXPECT_THAT(plugin.Calls({"showFullWithType", "requestAdsFull"}),
                ElementsAre("showFullWithType 1", "showFullWithType 0", "showFullWithType 0",
                            "requestAdsFull 0"));
    plugin.Clear();
    EXPECT_FALSE(ads->ShowFull(nullptr, true));
    EXPECT_THAT(plugin.Calls({"showFullWithType", "requestAdsFull"}),
                ElementsAre("showFullWithType 0", "showFullWithType 1", "showFullWithType 0",
                            "requestAdsFull 1"));
    EXPECT_FALSE(ads->mIsShowingAds);

    plugin.Clear();
    plugin.fullReady = {1};
    // The position is back at the start, so network 1 is tried first and its success ends the
    // search. Network 0 is loaded for the next turn.
    EXPECT_TRUE(ads->ShowFull(nullptr, true));
    EXPECT_THAT(plugin.Calls({"showFullWithType", "requestAdsFull"}),
                ElementsAre("showFullWithType 1", "requestAdsFull 0"));
    EXPECT_TRUE(ads->mIsShowingAds);
}

// One moment for asking: how long after start-up, whether the caller sets the request flag, and
// whether the plug-in should be reached.
struct GateCase {
    const char* name;
    int64_t secondsAfterStart;
    bool isRequest;
    bool tried;
};

// Googletest prints this name for a failing case instead of the raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsManagerGateTest : public AdsManagerTest, public ::testing::WithParamInterface<GateCase> {};

// Start-up counts as 60 seconds into an interval of 90, so 29 more make 89 and are refused, while
// 30 make exactly 90 and pass. The request flag skips the comparison. Network 1 is ready, so a
// call that gets past the gate succeeds at its first try.
TEST_P(AdsManagerGateTest, FirstInterstitialWaitsAThirdOfTheInterval) {
    Start();
    clock.Advance(GetParam().secondsAfterStart);
    plugin.fullReady = {1};
    EXPECT_EQ(ads->ShowFull(nullptr, GetParam().isRequest), GetParam().tried);
    EXPECT_EQ(plugin.Calls({"showFullWithType"}).size(), GetParam().tried ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Interval, AdsManagerGateTest,
                         ::testing::Values(GateCase{"NotYetAThird", 29, false, false},
                                           GateCase{"AThirdGone", 30, false, true},
                                           GateCase{"RequestedAtOnce", 0, true, true}),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             return info.param.name;
                         });

TEST_F(AdsManagerTest, DismissalRestartsTheIntervalAndARefusalKeepsTheOldCallback) {
    Start();
    DelegateLog first, second;
    clock.Advance(30);
    plugin.fullReady = {1, 0};
    ASSERT_TRUE(ads->ShowFull(first.Callback(), false));
    ads->javaOnShowFull("7-1");
    EXPECT_FALSE(ads->mIsShowingAds);
    // The interval restarts inside the report itself; no step is needed for it.
    EXPECT_EQ(ads->mPreTimeAds, clock.Now());

    clock.Advance(89);
    plugin.Clear();
    // At 89 of 90 seconds the call is refused before any network is tried, and the callback it
    // brought must not replace the first one.
    EXPECT_FALSE(ads->ShowFull(second.Callback(), false));
    EXPECT_THAT(plugin.Calls({"showFullWithType"}), IsEmpty());
    // A late report still goes to the first callback, and its state 3 does not restart the
    // interval.
    ads->javaOnShowFull("3-1");
    h.Step();
    EXPECT_THAT(first.calls, ElementsAre(std::pair(7, 1), std::pair(3, 1)));
    EXPECT_THAT(second.calls, IsEmpty());

    // The 90th second since the dismissal opens the gate again.
    clock.Advance(1);
    EXPECT_TRUE(ads->ShowFull(second.Callback(), false));
}

// A show call whose plug-in method reports the end text before it returns.
struct EarlyEndCase {
    const char* name;
    bool gift;
    const char* showMethod;
    const char* endText;
};

void PrintTo(const EarlyEndCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsManagerEarlyEndTest : public AdsManagerTest,
                               public ::testing::WithParamInterface<EarlyEndCase> {};

// Some plug-ins report the end of an advert from inside their show call.
TEST_P(AdsManagerEarlyEndTest, AnEndReportedBeforeTheShowReturnsIsKept) {
    Start();
    // Answers the show method by first reporting the end and then returning true, so the manager
    // hears of the end while it is still inside its own show call.
    engine::PluginBridge::RegisterStatic(
        AdsManager::FILE_ADS_HELPER, GetParam().showMethod, [this](const engine::PluginArgs&) {
            GetParam().gift ? ads->javaOnShowGift(GetParam().endText)
                            : ads->javaOnShowFull(GetParam().endText);
            return engine::PluginValue(true);
        });
    EXPECT_TRUE(GetParam().gift ? ads->ShowGift(nullptr) : ads->ShowFull(nullptr, true));
    // Holds only if the flag goes up before the plug-in is called. Raised after the call returned
    // true, it would undo the end already reported and stay up.
    EXPECT_FALSE(ads->mIsShowingAds);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdsManagerEarlyEndTest,
                         ::testing::Values(EarlyEndCase{"Full", false, "showFullWithType", "7-1"},
                                           EarlyEndCase{"Gift", true, "showGiftWithType", "5-0"}),
                         [](const ::testing::TestParamInfo<EarlyEndCase>& info) {
                             return info.param.name;
                         });

TEST_F(AdsManagerTest, TheShowingFlagIsUpWhileThePlugInShows) {
    Start();
    bool upDuringShow = false;
    engine::PluginBridge::RegisterStatic(AdsManager::FILE_ADS_HELPER, "showFullWithType",
                                         [&](const engine::PluginArgs&) {
                                             // Reads the flag from inside the show call. The
                                             // handler then refuses, so the flag must be down
                                             // again once each try has failed.
                                             upDuringShow = ads->mIsShowingAds;
                                             return engine::PluginValue(false);
                                         });
    EXPECT_FALSE(ads->ShowFull(nullptr, true));
    EXPECT_TRUE(upDuringShow);
    EXPECT_FALSE(ads->mIsShowingAds);
}

TEST_F(AdsManagerTest, ShowGiftHasNoIntervalAndRotatesItsOwnList) {
    Start();
    // Called straight after start-up without being held back. The list holds only network 0, so it
    // is tried once from the list and once as the fallback.
    EXPECT_FALSE(ads->ShowGift(nullptr));
    EXPECT_THAT(plugin.Calls({"showGiftWithType", "requestAdsGift"}),
                ElementsAre("showGiftWithType 0", "showGiftWithType 0", "requestAdsGift 0"));
    ads->setStepShowGift("2,3", false);
    plugin.Clear();
    plugin.giftReady = {3};
    // Network 2 refuses and 3 shows. The position moves one step from where the search began, not
    // past the network that answered, so 3 is loaded again.
    EXPECT_TRUE(ads->ShowGift(nullptr));
    EXPECT_THAT(plugin.Calls({"showGiftWithType", "requestAdsGift"}),
                ElementsAre("showGiftWithType 2", "showGiftWithType 3", "requestAdsGift 3"));
    EXPECT_TRUE(ads->mIsShowingAds);
}

TEST_F(AdsManagerTest, RewardedCompletionReachesTheCallbackOnTheNextFrame) {
    Start();
    DelegateLog revival;
    plugin.giftReady = {0};
    ASSERT_TRUE(ads->ShowGift(revival.Callback()));
    ads->javaOnShowGift("5-0");
    // The flag drops within the report, while the callback waits for the main thread's next frame.
    EXPECT_FALSE(ads->mIsShowingAds);
    EXPECT_THAT(revival.calls, IsEmpty());
    h.Step();
    EXPECT_THAT(revival.calls, ElementsAre(std::pair(AdsManager::ADS_S_COM_C, 0)));
}

TEST_F(AdsManagerTest, AShorterListBringsTheRotatingPositionBackIntoIt) {
    Start();
    ads->setStepShowFull("1,2,0", false);
    ads->ShowFull(nullptr, true);
    ads->ShowFull(nullptr, true);
    // Two calls have moved the position from 0 to 2, which is outside the list of one entry set
    // next.
    ASSERT_EQ(ads->mCountShowFull, 2);
    ads->setStepShowFull("3", false);
    plugin.Clear();
    plugin.fullReady = {3};
    EXPECT_TRUE(ads->ShowFull(nullptr, true));
    EXPECT_THAT(plugin.Calls({"showFullWithType", "requestAdsFull"}),
                ElementsAre("showFullWithType 3", "requestAdsFull 3"));
    // Position 2 is brought back to 0 before the search, and the step after it wraps to 0 again in
    // a list of one.
    EXPECT_EQ(ads->mCountShowFull, 0);
}

// A list, the networks that are ready, the number to be returned, with -1 for none, and the exact
// plug-in calls in order.
struct NativeCase {
    const char* name;
    std::string list;
    std::set<int> ready;
    int32_t expected;
    std::vector<std::string> calls;
};

void PrintTo(const NativeCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsManagerNativeTest : public AdsManagerTest,
                             public ::testing::WithParamInterface<NativeCase> {};

// The search stops at the first ready entry and falls back to network 0 if it has no result. The
// next position is loaded in either case: with list 2,1 that is network 1, even when 1 is the one
// just picked.
TEST_P(AdsManagerNativeTest, PicksTheFirstReadyNetworkFromTheRotatingPosition) {
    Start();
    ads->setStepShowNative(GetParam().list, false);
    plugin.Clear();
    plugin.nativeReady = GetParam().ready;
    EXPECT_EQ(ads->GetShowNative(), GetParam().expected);
    EXPECT_THAT(plugin.Calls({"checkShowNative", "requestAdsNative"}),
                ElementsAreArray(GetParam().calls));
}

// In the last case the entry -1 answers ready and ends the search, so network 2 is never checked
// though it is ready. The result still reads as none, which brings in the fallback check of
// network 0.
INSTANTIATE_TEST_SUITE_P(
    Natives, AdsManagerNativeTest,
    ::testing::Values(
        NativeCase{
            "OnlyNetworkReady", "0", {0}, 0, {"checkShowNative 0", "requestAdsNative 0 1080 1920"}},
        NativeCase{"SecondInTheListReady",
                   "2,1",
                   {1},
                   1,
                   {"checkShowNative 2", "checkShowNative 1", "requestAdsNative 1 1080 1920"}},
        NativeCase{"FallsBackToNetworkZero",
                   "2,1",
                   {0},
                   0,
                   {"checkShowNative 2", "checkShowNative 1", "checkShowNative 0",
                    "requestAdsNative 1 1080 1920"}},
        NativeCase{"NoneReady",
                   "2,1",
                   {},
                   -1,
                   {"checkShowNative 2", "checkShowNative 1", "checkShowNative 0",
                    "requestAdsNative 1 1080 1920"}},
        // A ready entry of -1 still counts as no result.
        NativeCase{"ReadyMinusOneIsNoResult",
                   "-1,2",
                   {-1, 2},
                   -1,
                   {"checkShowNative -1", "checkShowNative 0", "requestAdsNative 2 1080 1920"}}),
    [](const ::testing::TestParamInfo<NativeCase>& info) { return info.param.name; });

TEST_F(AdsManagerTest, NativeRotationAndAnEmptyList) {
    Start();
    ads->setStepShowNative("2,1", false);
    plugin.nativeReady = {1, 2};
    EXPECT_EQ(ads->GetShowNative(), 2);
    EXPECT_EQ(ads->GetShowNative(), 1);
    // Emptied directly, because a list text from the plug-in cannot leave a list empty. With no
    // entries the method returns -1 before any plug-in call, even the fallback to network 0.
    ads->ListStepShowNative.clear();
    plugin.Clear();
    EXPECT_EQ(ads->GetShowNative(), -1);
    EXPECT_THAT(plugin.Calls(), IsEmpty());
}

// The two heights come back from the plug-in as set above the calls, and the network number 2
// passes through unchanged, without regard to the lists.
TEST_F(AdsManagerTest, SinglePlugInCallsPassTheirValues) {
    Start();
    plugin.bannerHeight = 168;
    plugin.nativeHeight = 512;
    ads->ShowBanner(132.0f);
    ads->HideBanner();
    ads->ShowNative(2);
    ads->RemoveNative(2);
    EXPECT_EQ(ads->GetHeiNative(2), 512);
    EXPECT_FLOAT_EQ(ads->GetHeightBanner(), 168.0f);
    EXPECT_THAT(plugin.Calls(), ElementsAre("showBanner f132", "hideBanner", "showAdsNative 2",
                                            "removeNative 2", "getHeiNative 2", "getHeightBanner"));
}

// A text from the plug-in, the three lists expected after it, and the one key under which
// something is saved, if any.
struct ListCase {
    const char* name;
    std::string text;
    std::vector<int32_t> full, gift, native;
    const char* savedKey;  // null: nothing saved
    std::string saved;
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsManagerIdxTest : public AdsManagerTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(AdsManagerIdxTest, ReplacesAndSavesTheNamedListOnTheNextFrame) {
    Start();
    ads->javaOnIdxShowAds(GetParam().text);
    // The report only queues the change; the default list is still in place until the step.
    EXPECT_THAT(ads->ListStepShowFull, ElementsAre(1, 0));
    h.Step();
    EXPECT_EQ(ads->ListStepShowFull, GetParam().full);
    EXPECT_EQ(ads->ListStepShowGift, GetParam().gift);
    EXPECT_EQ(ads->ListStepShowNative, GetParam().native);
    // Checks the other two keys as well, so a default list that was written to the store by
    // mistake would show up.
    for (const char* key : {"idxshowfull", "idxshowgift", "idxshownative"}) {
        const bool saved = GetParam().savedKey && std::string(key) == GetParam().savedKey;
        EXPECT_EQ(engine::Prefs().HasKey(key), saved) << key;
        if (saved) {
            EXPECT_EQ(engine::Prefs().GetString(key), GetParam().saved);
        }
    }
}

// The number before the dash picks the list: 0 full, 1 gift, 2 native. Junk reads as 0, so
// "junk-2" replaces the full list, while 3 is out of range and changes nothing. The store gets the
// text as it came: "3,x,1" is saved although the list in use is 3,0,1.
INSTANTIATE_TEST_SUITE_P(
    Lists, AdsManagerIdxTest,
    ::testing::Values(
        ListCase{"Gift", "1-2,0", {1, 0}, {2, 0}, {0}, "idxshowgift", "2,0"},
        ListCase{"FullWithAJunkEntry", "0-3,x,1", {3, 0, 1}, {0}, {0}, "idxshowfull", "3,x,1"},
        ListCase{"NativeWithSpaces", "2- 2 ", {1, 0}, {0}, {2}, "idxshownative", " 2 "},
        ListCase{"JunkKindMeansFull", "junk-2", {2}, {0}, {0}, "idxshowfull", "2"},
        ListCase{"UnknownKind", "3-2,0", {1, 0}, {0}, {0}, nullptr, ""},
        ListCase{"EmptyList", "1-", {1, 0}, {0}, {0}, nullptr, ""},
        ListCase{"NoDash", "1", {1, 0}, {0}, {0}, nullptr, ""}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(AdsManagerTest, ANewListAsksEveryNetworkToStartAndLoad) {
    Start();
    ads->javaOnIdxShowAds("1-2,0");
    h.Step();
    // Each network of the new list is started before its advert is requested, and only the gift
    // kind is loaded, since only that list changed.
    EXPECT_THAT(plugin.Calls(),
                ElementsAre("initAds 2", "requestAdsGift 2", "initAds 0", "requestAdsGift 0"));
}

// The end report for one kind of advert, and whether the music plays and the flag stays up
// afterwards.
struct MusicCase {
    const char* name;
    bool gift;
    std::string text;
    bool playing;
    bool stillShowing;
};

void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << c.name;
}

// Home music playing when an advert comes, and a popup below it holding the game time still.
class AdsManagerMusicTest : public AdsManagerTest, public ::testing::WithParamInterface<MusicCase> {
  protected:
    void SetUp() override {
        // The base set-up comes first, since it loads the scene into whose world the sound manager
        // is added.
        AdsManagerTest::SetUp();
        sound = &AddSoundManager(h.GetWorld());
        sound->SetBackgroundMusicEnable(true);
        sound->PlayAudioClip("backgroundmusichome");
        ASSERT_TRUE(Music().IsPlaying());
        engine::Time::SetTimeScale(0);
    }
    void TearDown() override {
        // The time scale is global and would hold later tests still if it stayed at 0.
        engine::Time::SetTimeScale(1);
        AdsManagerTest::TearDown();
    }

    engine::AudioPlayer& Music() { return sound->backgroundMusic->Player(); }
    void Report(const std::string& text) {
        GetParam().gift ? ads->javaOnShowGift(text) : ads->javaOnShowFull(text);
    }

    SoundManager* sound = nullptr;
};

TEST_P(AdsManagerMusicTest, ShowPausesTheMusicAndTheEndResumesItAtOnce) {
    Start();
    // Raised by hand, so the test needs no ready network and can see which reports lower it.
    ads->mIsShowingAds = true;
    Report(GetParam().gift ? "2-0" : "2-1");
    EXPECT_TRUE(Music().IsPlaying());  // effects wait for the main thread's next frame
    h.Step();
    EXPECT_FALSE(Music().IsPlaying());

    Report(GetParam().text);
    h.Step();
    EXPECT_EQ(Music().IsPlaying(), GetParam().playing);
    if (GetParam().playing) {
        // Full volume after a single step with the time scale at 0, so the return of the music
        // cannot depend on game time.
        EXPECT_EQ(Music().Volume(), SoundManager::BackgroundVolume());
    }
    EXPECT_EQ(ads->mIsShowingAds, GetParam().stillShowing);
}

// The same number means different things by kind. State 7 ends a full advert but is ignored for a
// gift, while 5 ends a gift and is ignored for a full one. An ignored state leaves the music
// paused and the flag up.
INSTANTIATE_TEST_SUITE_P(
    States, AdsManagerMusicTest,
    ::testing::Values(MusicCase{"FullDismissed", false, "7-1", true, false},
                      MusicCase{"FullAboutToBeDismissed", false, "6-1", false, true},
                      MusicCase{"FullCompletedMeansNothing", false, "5-1", false, true},
                      MusicCase{"GiftClosedEarly", true, "4-0", true, false},
                      MusicCase{"GiftWatched", true, "5-0", true, false},
                      MusicCase{"GiftDismissedMeansNothing", true, "7-0", false, true}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return info.param.name; });

TEST_F(AdsManagerTest, BannerCallbackDispatchesTheEventOnTheNextFrame) {
    Start();
    int shown = 0;
    const EventCallback listener(1234, [&] { ++shown; });
    EventDispatcher::Instance().AddListener(EventKey::ON_BANNER_ADS_SHOWED, listener);
    // The text plays no part; the call alone brings the event.
    ads->javaOnShowBanner("anything");
    EXPECT_EQ(shown, 0);
    h.Step();
    EXPECT_EQ(shown, 1);
    // The listener refers to a local counter, so it has to leave the shared dispatcher before the
    // test returns.
    EventDispatcher::Instance().RemoveListener(EventKey::ON_BANNER_ADS_SHOWED, listener);
}

TEST_F(AdsManagerTest, OnlyTheSettingOneUnlocksCharactersOnTheNextFrame) {
    Start();
    // The text must be exactly "1". Unlike the numbers in lists and states, it is not trimmed, so
    // " 1" does not count.
    for (const char* text : {"0", "", "11", " 1"}) ads->javaOnSetting(text);
    h.Step();
    EXPECT_FALSE(PrefData::Data::UnLockAllChar());

    ads->javaOnSetting("1");
    EXPECT_FALSE(PrefData::Data::UnLockAllChar());
    h.Step();
    EXPECT_TRUE(PrefData::Data::UnLockAllChar());
    // The setting also reaches the unlock state of each character in the resource, not just the
    // general switch.
    for (const Character& character : CharacterResource::Instance().mCharacters)
        EXPECT_TRUE(PrefData::GetUnlockCharacter(character.id)) << character.id;
}

// One trip to the background: which platform calls happen, how long it lasts, and whether an
// interstitial is tried and the focus flag is up at the end.
struct BackgroundCase {
    const char* name;
    bool loseFocus;
    bool pause;
    bool showing;
    int64_t secondsAway;
    bool interstitial;
    bool focusBack;
};

void PrintTo(const BackgroundCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsManagerBackgroundTest : public AdsManagerTest,
                                 public ::testing::WithParamInterface<BackgroundCase> {};

// Losing focus lowers isXFocus, and gaining it alone does not raise it again; the return from a
// pause does, unless an advert is showing. An interstitial needs the flag to have been down and
// more than 120 seconds since the pause. No network is ready here, so the attempt itself is what
// counts.
TEST_P(AdsManagerBackgroundTest, ALongAbsenceAsksForAnInterstitialPastTheInterval) {
    Start();
    ads->mIsShowingAds = GetParam().showing;
    if (GetParam().loseFocus) ads->OnApplicationFocus(false);
    ads->OnApplicationFocus(true);
    if (GetParam().pause) ads->OnApplicationPause(true);
    clock.Advance(GetParam().secondsAway);
    ads->OnApplicationPause(false);
    EXPECT_EQ(plugin.Calls({"showFullWithType"}).empty(), !GetParam().interstitial);
    EXPECT_EQ(ads->isXFocus, GetParam().focusBack);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, AdsManagerBackgroundTest,
    ::testing::Values(BackgroundCase{"LongAway", true, true, false, 121, true, true},
                      BackgroundCase{"JustTwoMinutes", true, true, false, 120, false, true},
                      BackgroundCase{"PausedWithFocus", false, true, false, 500, false, true},
                      BackgroundCase{"AdvertShowing", true, true, true, 500, false, false},
                      // A window restored from maximised: no pause, so no absence at all.
                      BackgroundCase{"RestoredWithoutPause", true, false, false, 500, false,
                                     false}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return info.param.name; });

// The 1000 seconds without a pause must not count. Measured from the real pause the absence is 60
// seconds, below the limit of 120; any earlier start would bring an interstitial.
TEST_F(AdsManagerTest, ARestoreWithoutPauseLeavesTheNextAbsenceMeasuredFromItsPause) {
    Start();
    ads->OnApplicationFocus(false);
    clock.Advance(1000);
    ads->OnApplicationPause(false);
    ads->OnApplicationPause(true);
    clock.Advance(60);
    ads->OnApplicationPause(false);
    EXPECT_THAT(plugin.Calls({"showFullWithType"}), IsEmpty());
    EXPECT_TRUE(ads->isXFocus);
}

TEST_F(AdsManagerTest, ReturnTimeStartsTheNextAbsence) {
    Start();
    ads->OnApplicationFocus(false);
    ads->OnApplicationPause(true);
    clock.Advance(100);
    ads->OnApplicationPause(false);
    // The return overwrites the start of the pause, so the 100 seconds already spent cannot be
    // counted again.
    EXPECT_EQ(ads->timeStPause, clock.Now());
    EXPECT_TRUE(ads->isXFocus);
}

TEST_F(AdsManagerTest, ThePlatformsBackgroundEventsReachTheBackgroundRule) {
    Start();
    engine::AppLifecycle::Queue(engine::AppEvent::FocusLost);
    engine::AppLifecycle::Queue(engine::AppEvent::Paused);
    // Queued events are delivered by the step. Without this one the clock would advance before the
    // pause was seen, and the absence would come out as zero.
    h.Step();
    clock.Advance(300);
    engine::AppLifecycle::Queue(engine::AppEvent::Resumed);
    engine::AppLifecycle::Queue(engine::AppEvent::FocusGained);
    h.Step();
    EXPECT_FALSE(plugin.Calls({"showFullWithType"}).empty());
    EXPECT_TRUE(ads->isXFocus);
}

// The counter is static so that it can still be read after the component has been destroyed.
class Popup : public engine::Component {
  public:
    static inline int calls = 0;
    void OnAds(int32_t, int32_t) { ++calls; }
};

TEST_F(AdsManagerTest, ACallbackIntoADestroyedComponentIsDropped) {
    Start();
    Popup::calls = 0;
    auto* popup = h.GetWorld().CreateObject("Popup").AddComponent<Popup>();
    // No network is ready, so this show fails, yet its callback is kept and gets the reports
    // below. Only a refusal by the interval leaves the earlier callback in place.
    ads->ShowGift(AdsCallback(popup, &Popup::OnAds));
    ads->javaOnShowGift("2-0");
    h.Step();
    EXPECT_EQ(Popup::calls, 1);
    ads->javaOnShowGift("5-0");
    // Destroyed between the report and the step that would deliver it, which is the moment when a
    // plain pointer would dangle.
    h.GetWorld().DestroyImmediate(popup->Object());
    h.Step();
    EXPECT_EQ(Popup::calls, 1);
}

// An independent reading of the parse rules, to check the bridge against.
int32_t ReferenceInt(const std::string& part) {
    // Accepts ASCII blanks around an optional sign and digits. Anything else, such as "1e3", "0x1"
    // or an empty part, reads as 0.
    static const std::regex number(R"(^[ \t\n\v\f\r]*([+-]?[0-9]+)[ \t\n\v\f\r]*$)");
    std::smatch match;
    if (!std::regex_match(part, match, number)) return 0;
    try {
        const long long value = std::stoll(match[1]);
        // A number outside 32 bits becomes 0 rather than being cut or clamped: 2147483647 is kept
        // and 2147483648 gives 0. Numbers too long even for long long throw and end up as 0 too.
        return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int32_t>(value);
    } catch (const std::out_of_range&) {
        return 0;
    }
}

// Starts with one empty part, so the result is never empty and empty fields are kept: "1-" gives
// "1" and "", and a text without the separator gives itself.
std::vector<std::string> ReferenceSplit(const std::string& text, char separator) {
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// The JSON library throws a type error when it writes out a string that is not valid UTF-8, which
// makes it a ready check.
bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Joins up to eight pieces, possibly none. Dashes and commas are listed more than once so that
// texts with a usable shape come up often; the rest are numbers near the 32-bit limits, blanks,
// non-ASCII signs and a byte that is not UTF-8.
std::string RandomText(std::mt19937& rng) {
    static const std::vector<std::string> pieces{"0",
                                                 "1",
                                                 "2",
                                                 "7",
                                                 "42",
                                                 "-",
                                                 "-",
                                                 "-",
                                                 ",",
                                                 ",",
                                                 " ",
                                                 "\t",
                                                 "+",
                                                 "x",
                                                 "é",
                                                 "٣",
                                                 "\xff",
                                                 "\n",
                                                 "99999999999999999999",
                                                 "2147483647",
                                                 "2147483648",
                                                 "4294967296",
                                                 "00012",
                                                 "1e3",
                                                 "0x1",
                                                 "",
                                                 "--",
                                                 ",,",
                                                 "NaN",
                                                 "∞"};
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 8)(rng);
    for (int i = 0; i < count; ++i)
        text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng)];
    return text;
}

TEST_F(AdsManagerTest, GarbageStateTextsFollowTheParseRules) {
    Start();
    DelegateLog full, gift;
    // Neither call finds a ready network; they are made to hand over the two logs that collect the
    // reports.
    ads->ShowFull(full.Callback(), true);
    ads->ShowGift(gift.Callback());
    // A fixed seed, so a failing text comes up again on the next run.
    std::mt19937 rng(20240611);
    Calls expected;
    for (int i = 0; i < 400; ++i) {
        const std::string text = RandomText(rng);
        ads->javaOnShowFull(text);
        ads->javaOnShowGift(text);
        const std::vector<std::string> parts = ReferenceSplit(text, '-');
        // A text without a dash reports nothing. Parts after the second are ignored, so "7-1-2"
        // gives 7 and 1, and a lone "-" gives 0 and 0.
        if (!text.empty() && parts.size() >= 2)
            expected.emplace_back(ReferenceInt(parts[0]), ReferenceInt(parts[1]));
    }
    // One step delivers the reports of all 400 rounds, so the comparison also covers their order.
    h.Step();
    EXPECT_EQ(full.calls, expected);
    EXPECT_EQ(gift.calls, expected);
}

TEST_F(AdsManagerTest, GarbageListTextsFollowTheParseRulesAndNeverEmptyAList) {
    Start();
    std::mt19937 rng(7);
    std::vector<int32_t>* lists[] = {&ads->ListStepShowFull, &ads->ListStepShowGift,
                                     &ads->ListStepShowNative};
    const char* keys[] = {"idxshowfull", "idxshowgift", "idxshownative"};
    for (int i = 0; i < 300; ++i) {
        // Every third text gets a proper tail, so that replacements do happen: "2" becomes "2-1,2"
        // and sets the native list to 1,2.
        const std::string text = RandomText(rng) + (i % 3 == 0 ? "-1,2" : "");
        // Starts as a copy of the current lists and is turned into the expected ones when the text
        // names a list to replace.
        std::vector<std::vector<int32_t>> before{*lists[0], *lists[1], *lists[2]};
        const std::vector<std::string> parts = ReferenceSplit(text, '-');
        const int32_t kind = parts.size() >= 2 ? ReferenceInt(parts[0]) : -1;
        // Needs a kind from 0 to 2 and something after the first dash. "0--1,2" changes nothing,
        // because its second part is empty.
        const bool replaces =
            !text.empty() && parts.size() >= 2 && kind >= 0 && kind <= 2 && !parts[1].empty();
        if (replaces) {
            before[kind].clear();
            for (const std::string& part : ReferenceSplit(parts[1], ','))
                before[kind].push_back(ReferenceInt(part));
        }
        ads->javaOnIdxShowAds(text);
        // Stepped in every round, since the next one takes the lists as they then are for its
        // starting point.
        h.Step();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(*lists[k], before[k]) << "text: " << text;
            EXPECT_FALSE(lists[k]->empty());
        }
        // The store keeps only UTF-8 text; the list itself is still replaced.
        if (replaces && IsUtf8(parts[1])) {
            EXPECT_EQ(engine::Prefs().GetString(keys[kind]), parts[1]);
        }
    }
}

TEST_F(AdsManagerTest, CallbacksFromAnotherThreadTakeEffectOnTheMainThread) {
    Start();
    DelegateLog full;
    std::thread::id ranOn;
    plugin.fullReady = {1};
    ads->ShowFull(
        [&](int32_t state, int32_t type) {
            // Notes which thread runs the callback, to be compared with the test's own thread at
            // the end.
            ranOn = std::this_thread::get_id();
            full.calls.emplace_back(state, type);
        },
        true);
    std::thread plugInThread([] {
        engine::PluginMessages::Send("AdsManager", "javaOnShowFull", "2-1");
        engine::PluginMessages::Send("AdsManager", "javaOnShowFull", "7-1");
    });
    // Both reports have been sent once the thread is joined, so the checks that follow do not race
    // with it. The flag was already lowered on the sending thread; the callbacks are still waiting
    // for the main thread's step.
    plugInThread.join();
    EXPECT_FALSE(ads->mIsShowingAds);
    EXPECT_THAT(full.calls, IsEmpty());
    h.Step();
    EXPECT_THAT(full.calls, ElementsAre(std::pair(2, 1), std::pair(7, 1)));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
