/*
 * Checks how anchors, pivot, size and scale turn into canvas units and screen pixels. The
 * parameterised suite builds a canvas for several screen shapes and compares layouts with values
 * worked out independently from the scale. The fixture tests then cover editing offsets and sizes,
 * local scale and the popup fit, and the last test covers the scaler alone. Layout is computed
 * when a rectangle is asked for, so fields can be set in any order before the query and no frame
 * step is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiTestSupport.h"

namespace {

using namespace ui_test;
using engine::CanvasScaler;

struct ScreenCase {
    int width;
    int height;
    float match;

    // GoogleTest finds this overload by argument lookup and prints the screen in failure messages
    // instead of raw bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) {
        *os << c.width << "x" << c.height << ", match " << c.match;
    }
};

// Expected values come from the layout rules: the scale is the width or height ratio, and an
// element's pixels are its canvas units times that scale.
class UiRectLayoutTest : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override {
        const ScreenCase& c = GetParam();
        // The harness comes first because the canvas is created in its world.
        harness = std::make_unique<engine::testing::Harness>(Screen(c.width, c.height));
        canvas = &engine::CreateCanvas(harness->GetWorld(), "Canvas", 0, {1080, 1920}, c.match);
        // Valid for a match of 0 or 1 only, as a value in between blends both ratios. For 1080 x
        // 2340, match 0 gives 1 and match 1 gives 2340 / 1920 = 1.21875.
        scale = c.match == 0 ? c.width / 1080.0f : c.height / 1920.0f;
        W = static_cast<float>(c.width);
        H = static_cast<float>(c.height);
    }

    UiRect& Child(UiRect& parent) { return engine::CreateUiObject(parent, "child"); }

    std::unique_ptr<engine::testing::Harness> harness;
    engine::UiCanvas* canvas = nullptr;
    float scale = 1, W = 0, H = 0;
};

TEST_P(UiRectLayoutTest, CanvasCoversTheScreenInReferenceUnits) {
    EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-5);
    // The size in units changes with the screen shape: 1536 x 2048 at match 0 has scale 1.4222 and
    // is 1080 x 1440 units, yet its screen rectangle is still the full screen.
    EXPECT_NEAR(canvas->Size().x, W / scale, 1e-3);
    EXPECT_NEAR(canvas->Size().y, H / scale, 1e-3);
    EXPECT_TRUE(RectNear(canvas->GetRect().ScreenRect(), {0, 0, W, H}));
}

TEST_P(UiRectLayoutTest, StretchedElementKeepsItsInsetsInUnits) {
    UiRect& panel = Child(canvas->GetRect());
    panel.Stretch(10);
    // An inset of 10 units on both sides takes 20 units off the size, and the inset itself grows
    // with the scale in pixels.
    EXPECT_TRUE(RectNear(panel.ScreenRect(),
                         {10 * scale, 10 * scale, W - 20 * scale, H - 20 * scale}, 0.05f));
    EXPECT_NEAR(panel.Width(), W / scale - 20, 1e-3);
    EXPECT_TRUE(RectNear(panel.CanvasRect(), {10, 10, W / scale - 20, H / scale - 20}, 0.01f));
}

TEST_P(UiRectLayoutTest, PinnedElementsFollowAnchorsAndPivot) {
    struct Case {
        const char* name;
        Vec2 anchor;
        Vec2 pivot;
        Vec2 position;
        Vec2 size;
        Vec2 expectedMinUnits;  // bottom-left corner from the canvas's bottom-left, in units
    };
    // Expected corners use the real canvas size, which equals 1080 x 1920 only when the screen has
    // the reference shape.
    const float cw = W / scale, ch = H / scale;
    // The pivot sits at anchor plus position, and the corner is found by going back pivot times
    // size. For the top bar the pivot is at ch - 50 and is the top edge, so the bottom is ch - 50
    // - 100 = ch - 150. For the right edge the centre is at cw - 100 and the left side at cw -
    // 150.
    const Case cases[] = {
        {"top bar hanging from the top edge",
         {0.5f, 1},
         {0.5f, 1},
         {0, -50},
         {200, 100},
         {cw / 2 - 100, ch - 150}},
        {"bottom-left corner, pivot at its own corner",
         {0, 0},
         {0, 0},
         {30, 40},
         {60, 80},
         {30, 40}},
        {"right edge, centred pivot",
         {1, 0.5f},
         {0.5f, 0.5f},
         {-100, 0},
         {100, 50},
         {cw - 150, ch / 2 - 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect& r = Child(canvas->GetRect());
        // Equal anchors leave no stretch, so `sizeDelta` is the full size.
        r.SetAnchors(c.anchor, c.anchor);
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        EXPECT_TRUE(RectNear(r.CanvasRect(),
                             {c.expectedMinUnits.x, c.expectedMinUnits.y, c.size.x, c.size.y},
                             0.01f));
        EXPECT_TRUE(RectNear(r.ScreenRect(),
                             {c.expectedMinUnits.x * scale, c.expectedMinUnits.y * scale,
                              c.size.x * scale, c.size.y * scale},
                             0.05f));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UiRectLayoutTest,
                         ::testing::Values(ScreenCase{1080, 1920, 0}, ScreenCase{1080, 1920, 1},
                                           ScreenCase{1080, 2340, 0}, ScreenCase{1080, 2340, 1},
                                           ScreenCase{1536, 2048, 0}, ScreenCase{1536, 2048, 1}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, for example 1080x2340_match1. The cast drops fractions,
                             // so a match of 0.5 would collide with 0 for the same screen.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_match" +
                                    std::to_string(static_cast<int>(info.param.match));
                         });

class UiRectTest : public UiFixture {};

TEST_F(UiRectTest, OffsetsAreDerivedAndSettingOneKeepsTheOther) {
    UiRect& r = Element(root(), "r", {10, 20}, {100, 50});
    r.pivot = {0.25f, 0.5f};
    // A quarter of the width, 25, lies left of the pivot and 75 right of it, giving offsets (-15,
    // -5) and (85, 45).
    EXPECT_EQ(r.OffsetMin(), Vec2(10 - 25, 20 - 25));
    EXPECT_EQ(r.OffsetMax(), Vec2(10 + 75, 20 + 25));
    const Rect before = r.CanvasRect();
    const Vec2 keptMax = r.OffsetMax();
    // Keeping the far corner still means changing both size and position. The size becomes 95 x
    // 42, and the pivot point moves to -10 + 0.25 * 95 = 13.75 in x.
    r.SetOffsetMin(r.OffsetMin() + Vec2{5, 8});
    EXPECT_EQ(r.OffsetMax(), keptMax);
    EXPECT_TRUE(RectNear(r.CanvasRect(),
                         {before.x + 5, before.y + 8, before.width - 5, before.height - 8}));
    const Vec2 keptMin = r.OffsetMin();
    r.SetOffsetMax(r.OffsetMax() - Vec2{7, 3});
    EXPECT_EQ(r.OffsetMin(), keptMin);
    EXPECT_TRUE(RectNear(r.CanvasRect(),
                         {before.x + 5, before.y + 8, before.width - 12, before.height - 11}));
}

TEST_F(UiRectTest, SetSizeKeepsAStretchedAxisAnchored) {
    UiRect& parent = Element(root(), "parent", {}, {400, 300});
    UiRect& strip = engine::CreateUiObject(parent, "strip");
    // Stretched across the parent's 400 units in x and pinned to its top edge in y, so `sizeDelta`
    // is a difference in x but a plain height in y.
    strip.SetAnchors({0, 1}, {1, 1});
    strip.pivot = {0.5f, 1};
    strip.sizeDelta = {0, 40};
    EXPECT_EQ(strip.Size(), Vec2(400, 40));
    strip.SetSize({400, 90});
    EXPECT_EQ(strip.sizeDelta, Vec2(0, 90));
    strip.SetWidth(300);
    // 300 wanted minus the 400 given by the anchors.
    EXPECT_EQ(strip.sizeDelta, Vec2(-100, 90));
    EXPECT_EQ(strip.Size(), Vec2(300, 90));
}

class UiRectTallScreenTest : public UiFixture {
  protected:
    UiRectTallScreenTest() : UiFixture(1080, 2340, 0) {}
};

TEST_F(UiRectTallScreenTest, ReferenceFrameFitLeavesANineBySixteenBody) {
    // The popup fit: a tall screen loses d units at the top and the bottom of the body.
    UiRect& body = engine::CreateUiObject(root(), "body");
    body.Stretch();
    // Half of 2340 is 1170, and 960 is half the reference height, which leaves 210. At match 0 the
    // scale is 1 here, so pixels and units agree.
    const int d = (2340 * 1080 / 1080) / 2 - 960;
    ASSERT_EQ(d, 210);
    body.SetOffsetMin(body.OffsetMin() + Vec2{0, static_cast<float>(d)});
    // The upper offset is subtracted because moving the top edge inwards means going down.
    body.SetOffsetMax(body.OffsetMax() - Vec2{0, static_cast<float>(d)});
    EXPECT_TRUE(RectNear(body.CanvasRect(), {0, 210, 1080, 1920}));
}

TEST_F(UiRectTest, LocalScaleShrinksTowardsThePivotAndReachesChildren) {
    UiRect& popup = Element(root(), "popup", {0, 0}, {400, 200});
    popup.pivot = {0.5f, 0};
    UiRect& button = Element(popup, "button", {100, 50}, {80, 40});
    // Taken before the scale changes: x = 340, y = 960, 400 x 200. The bottom-centre pivot at
    // (540, 960) stays put, so the halved popup starts at x = 440 with the same y.
    const Rect full = popup.ScreenRect();
    popup.Object().SetLocalScale({0.5f, 0.5f});
    const Rect half = popup.ScreenRect();
    EXPECT_TRUE(RectNear(half, {full.x + 100, full.y, 200, 100}));
    // The child's offset from the popup's pivot and its size both halve.
    const Vec2 pivotAt{half.x + half.width / 2, half.y};
    const Vec2 childCentreUnits{100, 50 + 100};  // from the pivot: parent centre is 100 up
    EXPECT_TRUE(
        RectNear(button.ScreenRect(), {pivotAt.x + childCentreUnits.x * 0.5f - 20,
                                       pivotAt.y + childCentreUnits.y * 0.5f - 10, 40, 20}));
}

TEST(CanvasScalerTest, BlendsWidthAndHeightScalesGeometrically) {
    engine::testing::Harness harness(Screen(1080, 2340));
    auto& object = harness.GetWorld().CreateObject("scaler");
    auto* scaler = object.AddComponent<CanvasScaler>(Vec2{1080, 1920}, 0.5f);
    // The width ratio is 1 and the height ratio 1.21875. Their geometric mean is about 1.104,
    // while a plain average would give 1.109, far outside the tolerance.
    EXPECT_NEAR(scaler->ScaleFactor(), std::sqrt(2340.0f / 1920.0f), 1e-5);
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(scaler->ScaleFactor(), 2340.0f / 1920.0f, 1e-5);
    // Both ratios become 1, so the match no longer matters.
    scaler->referenceResolution = {1080, 2340};
    EXPECT_NEAR(scaler->ScaleFactor(), 1, 1e-5) << "reference equal to the screen";
}

}  // namespace
