/*
 * Drives a cover through fades and progress reports on a canvas built by hand, then checks how the
 * cover of the first real scene scales with the screen. Each fixture test builds its cover first;
 * after that, time moves through h.Step alone, so fades, bar easing and callbacks advance by
 * frames the test counts. The expected times take a frame as a sixtieth of a second. The
 * parameterized suite at the end loads the scene through the shell and varies nothing but the
 * screen size.
 */
#include "game/flow/Transition.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "game/flow/ShellTestSupport.h"

namespace {

// A part set to false is neither created nor assigned, so the cover's pointer to it keeps its
// default.
struct CoverParts {
    bool background = true;
    bool bar = true;
};

// A cover made by hand: a group holding the picture and a bar frame with its fill.
class TransitionTest : public ::testing::Test {
  protected:
    // The cover's fields are assigned between BeginBuild and EndBuild, so it is fully wired when
    // the build closes. Without a bar, fill stays null and the test must not touch it.
    Transition& Build(CoverParts parts = {}) {
        engine::World& world = h.GetWorld();
        world.BeginBuild();
        engine::UiCanvas& canvas = engine::CreateCanvas(world, "Transition", 1000);
        engine::UiRect& group = engine::CreateUiObject(canvas.GetRect(), "Group");
        // The component sits on the canvas object, not on the group, so hiding the group leaves
        // the cover's own object active.
        auto* cover = canvas.Object().AddComponent<Transition>();
        cover->group = &group.Object();
        if (parts.background)
            cover->background = group.Object().AddComponent<engine::UiImage>("", colour);
        if (parts.bar) {
            engine::UiRect& frame = engine::CreateUiObject(group, "Bar");
            fill = engine::CreateUiObject(frame, "Fill").Object().AddComponent<engine::UiImage>();
            fill->fill = engine::UiFill::Horizontal;
            cover->progress = fill;
        }
        // Starting hidden means that a true Shown after FadeIn comes from the fade and not from
        // the initial state.
        group.Object().SetActive(false);
        world.EndBuild();
        return *cover;
    }

    bool Shown(Transition& cover) { return cover.group->ActiveSelf(); }

    engine::testing::Harness h;
    const engine::Color colour = engine::Color::Rgb(0x2b2140);
    engine::UiImage* fill = nullptr;
};

TEST_F(TransitionTest, BarDefaultsToTheFillsParent) {
    Transition& cover = Build();
    // Build never assigns progressBar, so the cover has to find the frame from the fill it was
    // given.
    EXPECT_EQ(cover.progressBar.Get(), fill->Object().Parent());
    cover.ShowProgressBar(false);
    EXPECT_FALSE(fill->Object().Parent()->ActiveSelf());
}

TEST_F(TransitionTest, FadeInShowsAtOnceResetsTheBarAndStaysOpaque) {
    Transition& cover = Build();
    // A full bar beforehand makes the reset to 0 visible.
    fill->fillAmount = 1;
    cover.FadeIn();
    EXPECT_TRUE(Shown(cover));
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    for (int frame = 0; frame < 30; ++frame) {
        h.Step();
        EXPECT_FLOAT_EQ(cover.background->color.a, 1) << frame;
        EXPECT_TRUE(Shown(cover));
    }
}

TEST_F(TransitionTest, FadeOutFillsTheBarThenHidesAfterATenthAndCallsBack) {
    Transition& cover = Build();
    cover.FadeIn();
    h.Step(30);
    int calls = 0;
    bool hiddenWhenCalled = false;
    const double asked = engine::Time::Now();
    // A negative start value cannot pass for a real time if the callback never runs.
    double hiddenAt = -1;
    cover.FadeOut([&] {
        ++calls;
        hiddenWhenCalled = !Shown(cover);
        hiddenAt = engine::Time::Now();
    });
    // The bar is full as soon as FadeOut returns, before any frame, while the cover is still up.
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_TRUE(Shown(cover));
    ASSERT_TRUE(h.StepUntil([&] { return calls > 0; }, 30));
    EXPECT_TRUE(hiddenWhenCalled);
    EXPECT_GE(hiddenAt - asked, 0.1 - 1e-6);
    // A tenth of a second is six frames; the bound leaves two more for the frame on which the
    // callback lands.
    EXPECT_LT(hiddenAt - asked, 0.1 + 2.0 / 60);
    EXPECT_FLOAT_EQ(cover.background->color.a, 1);
    h.Step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionTest, FadeInBeforeAFadeOutEndsKeepsTheCoverAndDropsItsCallback) {
    Transition& cover = Build();
    cover.FadeIn();
    h.Step(30);
    int calls = 0;
    cover.FadeOut([&] { ++calls; });
    // Two frames are about 0.033 s, short of the tenth, so the fade-out is still pending when
    // FadeIn arrives. The 30 frames after it would be ample for a surviving callback to run.
    h.Step(2);
    cover.FadeIn();
    h.Step(30);
    EXPECT_TRUE(Shown(cover));
    EXPECT_EQ(calls, 0);
}

TEST_F(TransitionTest, BarEasesToItsTargetNeverPastItAndNeverBack) {
    Transition& cover = Build();
    cover.FadeIn();
    cover.ShowProgressPercent(0.6f);
    EXPECT_FLOAT_EQ(cover.step, 0.6f / 0.3f);
    h.Step();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.6f);  // a partial report is reached within a frame

    float previous = fill->fillAmount;
    // Each frame closes a sixth of the gap that is left: 0.6 goes to 0.6 + 0.4 / 6 = 0.6667, then
    // to 0.7222, nearing 1 without passing it.
    for (int frame = 0; frame < 20; ++frame) {
        cover.ShowProgressPercent(1);
        const float expected = previous + (1 - previous) / 6;
        h.Step();
        EXPECT_NEAR(fill->fillAmount, expected, 1e-5) << frame;
        EXPECT_LE(fill->fillAmount, 1);
        previous = fill->fillAmount;
    }
    // The bar stands near 0.99 here, so following the lower report would show as a clear drop.
    cover.ShowProgressPercent(0.5f);
    h.Step(5);
    EXPECT_FLOAT_EQ(fill->fillAmount, previous);
}

TEST_F(TransitionTest, WithoutABarReportsAreIgnored) {
    Transition& cover = Build({.bar = false});
    cover.FadeIn();
    cover.ShowProgressPercent(0.7f);
    h.Step(5);
    // The report is discarded, not kept as a target for later.
    EXPECT_FLOAT_EQ(cover.target, 0);
    EXPECT_TRUE(Shown(cover));
}

TEST_F(TransitionTest, WithoutAPictureNothingShowsAndFadesEndWithoutCallback) {
    Transition& cover = Build({.background = false});
    int calls = 0;
    cover.FadeIn();
    EXPECT_FALSE(Shown(cover));
    // The plain and the timed fade share one counter, so a zero at the end covers both callbacks.
    cover.FadeOut([&] { ++calls; });
    cover.FadeIn(0.2f, [&] { ++calls; });
    h.Step(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(TransitionTest, TimedFadesCallBackAfterTheirDuration) {
    Transition& cover = Build();
    int calls = 0;
    EXPECT_NE(cover.FadeOut(0.25f, [&] { ++calls; }), 0u);
    // 14 frames are 0.233 s, just short of 0.25 s; two more make 0.267 s, just past it.
    h.Step(14);
    EXPECT_EQ(calls, 0);
    h.Step(2);
    EXPECT_EQ(calls, 1);
}

struct ScreenMatch {
    int width, height;
    float match;

    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    friend void PrintTo(const ScreenMatch& c, std::ostream* os) { *os << c.Name(); }
};

class TransitionMatchTest : public ::testing::TestWithParam<ScreenMatch> {};

// The cover of the first scene fits the width on screens taller than 9:16, the height otherwise.
TEST_P(TransitionMatchTest, CoverCanvasMatchesTheNarrowerSide) {
    shell_test::ShellOptions options;
    options.screen.width = GetParam().width;
    options.screen.height = GetParam().height;
    shell_test::Shell shell(options);
    shell.Harness().LoadScene(shell_test::kLogo);
    EXPECT_FLOAT_EQ(shell.Cover().canvas->matchWidthOrHeight, GetParam().match);
}

// A match of 1 follows the height and 0 the width. 1080 / 1920 is exactly 9:16 and counts as
// height, 1536 / 2048 = 0.75 is wider, and 1080 / 2400 = 0.45 is narrower, so it follows the
// width.
INSTANTIATE_TEST_SUITE_P(Screens, TransitionMatchTest,
                         ::testing::Values(ScreenMatch{1080, 1920, 1}, ScreenMatch{1080, 2400, 0},
                                           ScreenMatch{1536, 2048, 1}, ScreenMatch{720, 1600, 0}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
