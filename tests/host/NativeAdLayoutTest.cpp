// The result screen with a native advertisement and the desktop stand-in that draws it: on every
// screen the popup's buttons and title stay clear of the advertisement and of the notch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "TestCaseNames.h"
#include "engine/device/Device.h"
#include "engine/device/NativeAdSlot.h"
#include "game/scenes/GamePlayTestSupport.h"
#include "game/ui/GameOverPopupWithAds.h"
#include "game/ui/PopupUI.h"
#include "host/DesktopPlugins.h"

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from y
// 66 with height 420 and another starting at y 486 are clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The stand-in's rectangle, top-left origin, turned to the game's bottom-left one.
engine::Rect FromTop(const engine::Rect& r) {
    // The result's y is the rectangle's bottom edge: on a screen 2400 high, a top at 1914 with
    // height 420 gives 2400 - 1914 - 420 = 66. The height comes from the global device, so the
    // case's screen must be in force before this is called.
    return {r.x, static_cast<float>(engine::Device().screenHeight) - r.y - r.height, r.width,
            r.height};
}

engine::Rect ScreenRectOf(const engine::Component* part) {
    // The part's object must carry a UiRect, since the result of the lookup is used directly.
    return part->Object().GetComponent<engine::UiRect>()->ScreenRect();
}

struct ScreenCase {
    std::string name;
    int width, height, safeTop, safeBottom;
    std::string Name() const { return name; }
    // Found by GoogleTest through argument-dependent lookup, so a failing case is shown by its
    // name and not as raw bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class NativeAdLayoutTest : public ::testing::TestWithParam<ScreenCase> {
  protected:
    // The result screen with the stand-in's advertisement, popped in and counted.
    void ShowResult() {
        const ScreenCase& c = GetParam();
        gameplay_test::GamePlayOptions options;
        options.screen = {
            .width = c.width, .height = c.height, .safeTop = c.safeTop, .safeBottom = c.safeBottom};
        play = std::make_unique<gameplay_test::GamePlay>(options);
        host::HostOptions always;
        always.ads = host::AdsReadiness::Always;
        // The plug-ins are given the game's own engine, so the game has to be built first.
        plugins = std::make_unique<host::DesktopPlugins>(play->Harness().GetEngine(), always,
                                                         std::filesystem::path{});
        // The play count is global data; a fixed value gives each case the same start before the
        // dialog opens.
        PrefData::Data::SetCountPlay(0);
        play->GetBoard().ShowDialogGameOver();
        // Game time has to pass before anything is measured, or the rectangles would be those of a
        // popup still moving in.
        play->StepSeconds(2.5);
        popup = engine::Engine::Current().GetWorld().FindComponent<GameOverPopupWithAds>(true);
        // An ASSERT leaves this function but not the test that called it, which is why the tests
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Object().ActiveInHierarchy());
        ASSERT_TRUE(plugins->Ads().NativeShown().has_value());
    }

    // Members are destroyed in reverse order of declaration, so this must stay above the plug-ins
    // for the engine to outlive them.
    std::unique_ptr<gameplay_test::GamePlay> play;
    // Goes before the engine does.
    std::unique_ptr<host::DesktopPlugins> plugins;
    // Not owned: it points into the game's world and is good for as long as the game lives.
    GameOverPopupWithAds* popup = nullptr;
};

TEST_P(NativeAdLayoutTest, ThePopupKeepsClearOfTheAdvertAndTheNotch) {
    const ScreenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ShowResult());

    const engine::Rect advert = FromTop(host::AdsPlugin::NativeRect());
    EXPECT_GT(advert.height, 0);
    // Both sides count from the bottom of the screen: the advertisement starts at 66 on the
    // notched screen and at 0 on those without an inset.
    EXPECT_FLOAT_EQ(advert.y, static_cast<float>(c.safeBottom));
    // The popup's own area for it is where the stand-in draws it.
    const engine::Rect area = ScreenRectOf(popup->ads.Get());
    EXPECT_NEAR(area.y, advert.y, 1);
    EXPECT_NEAR(area.height, advert.height, 1);
    for (const engine::UiButton* button :
         {popup->btnTryAgain.Get(), popup->btnHome.Get(), popup->btnLeaderboard.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(Overlap(ScreenRectOf(button), advert)) << button->Object().Name();
    }
    const engine::Rect title = ScreenRectOf(popup->mTxtTitle.Get());
    // With the origin at the bottom, the title's top edge is y plus height; on the notched screen
    // it may reach 2400 - 132 = 2268 at most.
    EXPECT_LE(title.y + title.height, static_cast<float>(c.height - c.safeTop));
    EXPECT_FALSE(Overlap(ScreenRectOf(popup->mTxtScore.Get()), advert));
}

TEST_P(NativeAdLayoutTest, TheBirdsPerchWholeOnTheAdvertsTopEdge) {
    ASSERT_NO_FATAL_FAILURE(ShowResult());
    const engine::Rect advert = FromTop(host::AdsPlugin::NativeRect());
    // The popup knows the advertisement's height from the plug-in, and its width only as the
    // bridge gives it: the area it keeps for it.
    const engine::Rect area = ScreenRectOf(popup->ads.Get());
    // The area may be wider than the screen, so it is cut to the visible part before the birds are
    // held to it.
    const float left = std::max(area.x, 0.0f);
    const float right = std::min(area.x + area.width, static_cast<float>(GetParam().width));
    const engine::Rect card = ScreenRectOf(popup->card.Get());
    for (const engine::UiRect* bird : {popup->mBird_Left.Get(), popup->mBird_Right.Get()}) {
        ASSERT_NE(bird, nullptr);
        const engine::Rect r = bird->ScreenRect();
        const std::string name = bird->Object().Name();
        EXPECT_GE(r.x, left - 0.5f) << name;
        EXPECT_LE(r.x + r.width, right + 0.5f) << name;
        // A bird's bottom edge has to meet the advertisement's top edge, neither floating above it
        // nor sunk into it.
        EXPECT_NEAR(r.y, advert.y + advert.height, 1) << name;
        EXPECT_FALSE(Overlap(r, card)) << name;
    }
}

// The 1080 x 2400 case is the one with insets at top and bottom, so it is the one that tells the
// safe area from the whole screen.
INSTANTIATE_TEST_SUITE_P(Screens, NativeAdLayoutTest,
                         ::testing::Values(ScreenCase{"SmallPhone540x960", 540, 960, 0, 0},
                                           ScreenCase{"Phone1080x1920", 1080, 1920, 0, 0},
                                           ScreenCase{"Notch1080x2400", 1080, 2400, 132, 66},
                                           ScreenCase{"Tablet1536x2048", 1536, 2048, 0, 0},
                                           ScreenCase{"WideTablet1600x1920", 1600, 1920, 0, 0}),
                         PrintedCaseName());

struct SizeCase {
    std::string name;
    engine::Vec2 size;
    engine::Rect slot;
    std::string Name() const { return name; }
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class NativeAdSlotTest : public ::testing::TestWithParam<SizeCase> {};

// Sizes come from the plug-in; the slot stays on the 1080 x 2400 screen whatever they are.
TEST_P(NativeAdSlotTest, RestsOnTheSafeAreaWithinTheScreen) {
    // The device is global, so it is copied and put back for the tests that follow. EXPECT does
    // not leave the test, so the last line runs after a mismatch too.
    const engine::DeviceInfo before = engine::Device();
    engine::SetScreen(1080, 2400, 132, 66);
    EXPECT_EQ(engine::NativeAdSlot(GetParam().size), GetParam().slot);
    engine::Device() = before;
}

// The screen's safe height is 2400 - 132 - 66 = 2202, which caps the 9000. A width of 750 is
// centred at (1080 - 750) / 2 = 165, and 1500 is cut to 1080 at x 0. Negative and non-finite sizes
// count as 0, which leaves an empty slot at the middle, x 540.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NativeAdSlotTest,
    ::testing::Values(SizeCase{"Centred", {750, 420}, {165, 66, 750, 420}},
                      SizeCase{"WiderThanTheScreen", {1500, 420}, {0, 66, 1080, 420}},
                      SizeCase{"Negative", {-5, -1}, {540, 66, 0, 0}},
                      SizeCase{"NotANumber", {NAN, INFINITY}, {540, 66, 0, 0}},
                      SizeCase{"TallerThanTheSafeArea", {750, 9000}, {165, 66, 750, 2202}}),
    PrintedCaseName());

}  // namespace
