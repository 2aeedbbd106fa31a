/*
 * Checks the helpers that fit the interface to the screen: body margins and canvas scaling against
 * a 9:16 reference, a pop-in effect, a background stretched over the camera view, and an object
 * that hides itself. The screen tests start an engine harness with a given pixel size, build a
 * small scene in it and compare offsets or scales with values worked out by hand. The harness must
 * exist before the helpers run, because they take the screen size from the engine and not from an
 * argument. The pop-in tests also change the engine's time scale, which is shared and has to be
 * put back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "game/ui/FillToScreen.h"
#include "game/ui/ReferenceFrame.h"
#include "game/ui/ScaleUIEff.h"
#include "game/ui/ScreenOptions.h"
#include "game/ui/iPhoneX.h"

namespace {

// The effect tests step with this fixed frame length, so the number of frames in a given time is
// known.
constexpr double kFrame = 1.0 / 60;

// "1080x1920": a readable name for a screen case.
template <typename ScreenCase>
std::string SizeName(const ScreenCase& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height);
}

// The margin d is in canvas units and is taken off both opposite sides. At 1080x2340 the canvas is
// 2340 units high, 420 more than 1920, so each end loses 210. At 1536x2048 the height is matched:
// the canvas is 1440 units wide, 360 more than 1080, and each side loses 180.
struct FitCase {
    int width, height;
    bool vertical;  // the body loses units at the top and bottom (else at the sides)
    float d;

    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << SizeName(c); }
};

class ReferenceFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ReferenceFitTest, BodyKeepsACentredNineBySixteenShape) {
    const FitCase& c = GetParam();
    engine::testing::Harness h(popup_test::ScreenOptions(c.width, c.height));
    engine::UiCanvas& canvas = engine::CreateCanvas(h.GetWorld(), "Canvas", 0,
                                                    ReferenceFrame::kSize, ReferenceFrame::Match());
    engine::UiRect& body = engine::CreateUiObject(canvas.GetRect(), "Body");
    body.SetAnchors({0, 0}, {1, 1});
    // Uneven margins show that the fit adds to what is there instead of overwriting it. At
    // 1080x2340 the lower offset goes from 20 to 230 and the upper one from -40 to -250; the upper
    // one falls because inward is negative there.
    body.SetOffsetMin({10, 20});
    body.SetOffsetMax({-30, -40});

    ReferenceFrame::Fit(body);

    const engine::Vec2 shift = c.vertical ? engine::Vec2{0, c.d} : engine::Vec2{c.d, 0};
    EXPECT_FLOAT_EQ(body.OffsetMin().x, 10 + shift.x);
    EXPECT_FLOAT_EQ(body.OffsetMin().y, 20 + shift.y);
    EXPECT_FLOAT_EQ(body.OffsetMax().x, -30 - shift.x);
    EXPECT_FLOAT_EQ(body.OffsetMax().y, -40 - shift.y);

    // Fitting again (the popup shown a second time) takes the same units off again.
    ReferenceFrame::Fit(body);
    EXPECT_FLOAT_EQ(body.OffsetMin().y, 20 + 2 * shift.y);
    EXPECT_FLOAT_EQ(body.OffsetMax().x, -30 - 2 * shift.x);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceFitTest,
                         ::testing::Values(FitCase{1080, 1920, false, 0},
                                           FitCase{1080, 2340, true, 210},
                                           FitCase{1080, 2400, true, 240},
                                           FitCase{1536, 2048, false, 180},
                                           FitCase{1200, 1920, false, 60}),
                         [](const auto& info) { return SizeName(info.param); });

// A match of 0 scales the canvas by width and 1 scales it by height. A screen of exactly the
// reference shape counts as not taller and gets 1.
TEST(ReferenceFrameTest, CanvasMatchesWidthOnlyOnScreensTallerThanTheReference) {
    for (auto [width, height, match] : {std::tuple{1080, 2400, 0.0f}, std::tuple{1080, 1920, 1.0f},
                                        std::tuple{1536, 2048, 1.0f}}) {
        // A new harness for each size, because the match value is read from the current screen.
        engine::testing::Harness h(popup_test::ScreenOptions(width, height));
        EXPECT_EQ(ReferenceFrame::Match(), match) << width << "x" << height;
    }
}

class ScaleUIEffTest : public ::testing::Test {
  protected:
    // The object is inactive and already scaled to 0.8 when the effect is added, so the first
    // activation happens inside a test and the effect has a scale other than 1 to remember.
    void SetUp() override {
        engine::UiCanvas& canvas = engine::CreateCanvas(h.GetWorld(), "Canvas");
        engine::UiRect& rect = engine::CreateUiObject(canvas.GetRect(), "Badge");
        element = &rect.Object();
        element->SetActive(false);
        element->SetLocalScale({0.8f, 0.8f});
        effect = element->AddComponent<ScaleUIEff>();
    }
    // The time scale outlives the harness, so a test that stopped time would otherwise freeze the
    // ones after it.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Half a frame is added before the cast, which cuts fractions: 0.15 s could come out just
    // under 9 frames and would then run 8.
    void StepSeconds(double seconds) { h.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    engine::testing::Harness h;
    engine::SceneObject* element = nullptr;
    ScaleUIEff* effect = nullptr;
};

TEST_F(ScaleUIEffTest, PopsInAndSettlesAtItsOwnScaleWhileGameTimeIsStopped) {
    // With game time stopped the animation can advance on unscaled time alone, as a popup shown
    // over a paused game needs.
    engine::Time::SetTimeScale(0);
    element->SetActive(true);
    // No frame has run yet: activation itself sets the scale to zero, so the object is never drawn
    // at full size first.
    EXPECT_FLOAT_EQ(element->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(effect->defauftScale.x, 0.8f);

    StepSeconds(effect->time);
    EXPECT_NEAR(element->LocalScale().x, effect->targetSacle.x, 0.05f);

    StepSeconds(ScaleUIEff::kReturnTime + 0.1);
    EXPECT_FLOAT_EQ(element->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(element->LocalScale().y, 0.8f);
}

// The second activation comes while the object has a scale from the middle of the animation. That
// value must not be taken for its own scale, or it would settle there instead of at 0.8.
TEST_F(ScaleUIEffTest, ActivatedAgainMidAnimationRestartsFromTheStartScale) {
    element->SetActive(true);
    StepSeconds(0.15);
    EXPECT_GT(element->LocalScale().x, 0.1f);

    element->SetActive(false);
    element->SetActive(true);
    EXPECT_FLOAT_EQ(element->LocalScale().x, 0);

    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(element->LocalScale().x, 0.8f);
}

struct FillCase {
    int width, height;
    float scaleX, scaleY;

    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << SizeName(c); }
};

class FillToScreenTest : public ::testing::TestWithParam<FillCase> {};

// The object's earlier scale of 3 must not influence the result. No frame is stepped, so the scale
// has to be right once the build ends.
TEST_P(FillToScreenTest, SpriteCoversExactlyTheCameraView) {
    const FillCase& c = GetParam();
    engine::testing::Harness h(popup_test::ScreenOptions(c.width, c.height));
    engine::World& world = h.GetWorld();
    world.CreateObject("Main Camera").AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    world.BeginBuild();
    engine::SceneObject& background = world.CreateObject("Background");
    background.SetLocalScale({3, 3});
    background.AddComponent<engine::SpriteRenderer>("", engine::Vec2{10, 20});
    background.AddComponent<FillToScreen>();
    world.EndBuild();

    // The view is 2 x 9.6 = 19.2 units high, and 19.2 / 20 gives 0.96 on each screen. The width
    // follows the shape of the screen: at 1080x1920 it is 10.8 units, and 10.8 / 10 gives 1.08.
    EXPECT_NEAR(background.LocalScale().x, c.scaleX, 1e-4f);
    EXPECT_NEAR(background.LocalScale().y, c.scaleY, 1e-4f);
}

// A 10 x 20 sprite under a camera 19.2 units high.
INSTANTIATE_TEST_SUITE_P(Screens, FillToScreenTest,
                         ::testing::Values(FillCase{1080, 1920, 1.08f, 0.96f},
                                           FillCase{1080, 2400, 0.864f, 0.96f},
                                           FillCase{1536, 2048, 1.44f, 0.96f}),
                         [](const auto& info) { return SizeName(info.param); });

// The object is switched off as soon as the component is added, and again within the call that
// activates it, without a frame in between.
TEST(iPhoneXTest, ObjectNeverStaysVisible) {
    engine::testing::Harness h;
    engine::SceneObject& filler = h.GetWorld().CreateObject("NotchFiller");
    filler.AddComponent<iPhoneX>();
    EXPECT_FALSE(filler.ActiveSelf());

    filler.SetActive(true);
    EXPECT_FALSE(filler.ActiveSelf());
}

}  // namespace
