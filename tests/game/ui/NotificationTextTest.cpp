/*
 * Drives a notice through simulated frames and checks its text, colour, alpha, position and
 * lifetime. The shared fixture loads an empty scene, adds the notice to it and advances time in
 * steps of 1/60 s, so the tests can compare states at chosen moments: full strength for 2 s, a
 * fade of 3 s, hidden after 5 s. Parameterised suites repeat the same checks for notice types,
 * game time scales and screen sizes. The bare notice and the screen cases build a harness of their
 * own, as they need a notice without its parts or a screen of another size.
 */
#include "game/ui/NotificationText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRect.h"
#include "game/ui/PopupUIBuilder.h"
#include "game/ui/ScreenOptions.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// About 0.392: the strip is translucent even while the notice is at full strength, and its fade
// starts from this value rather than from 1.
constexpr float kStripAlpha = 100.0f / 255;

class NotificationTextTest : public ::testing::Test {
  protected:
    // Both scene builders are empty; scene 1 exists so that a test can load away from the scene
    // the notice was created in. The notice is added after the load, into the world of scene 0.
    NotificationTextTest() {
        h.Scenes().Register({0, "Tests/Notice/A", [](engine::World&) {}});
        h.Scenes().Register({1, "Tests/Notice/B", [](engine::World&) {}});
        h.LoadScene(0);
        notice = &AddNotificationText(h.GetWorld());
    }
    // The time scale is static and would carry over from a case that stopped it into the tests
    // that follow.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Rounds to the nearest whole frame: 1.9 s becomes 114 frames. Without the added 0.5, a
    // quotient a hair under 114 would be cut to 113.
    void StepSeconds(double seconds) { h.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    bool TextShown() const { return notice->text->Object().ActiveSelf(); }
    bool ImageShown() const { return notice->image->Object().ActiveSelf(); }
    float TextAlpha() const { return notice->text->color.a; }
    float ImageAlpha() const { return notice->image->color.a; }
    engine::Vec2 TextPosition() const {
        return notice->text->Object().GetComponent<engine::UiRect>()->anchoredPosition;
    }

    engine::testing::Harness h;
    NotificationText* notice = nullptr;
};

struct ColourCase {
    const char* name;
    NoticeType type;
    // Points at the member instead of holding a colour, so the expected value is read from the
    // notice under test and follows a change of its palette.
    engine::Color NotificationText::*colour;
};

// GoogleTest finds this through the namespace of the type and prints the name in place of the raw
// bytes of the case.
void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name;
}

class NoticeColourTest : public NotificationTextTest,
                         public ::testing::WithParamInterface<ColourCase> {};

TEST_P(NoticeColourTest, ShowsTheTextInTheTypesColourOverTheTintedStrip) {
    notice->Show("No video", GetParam().type);

    EXPECT_TRUE(TextShown());
    EXPECT_TRUE(ImageShown());
    EXPECT_EQ(notice->text->text, "No video");
    const engine::Color wanted = notice->*GetParam().colour;
    EXPECT_FLOAT_EQ(notice->text->color.r, wanted.r);
    EXPECT_FLOAT_EQ(notice->text->color.g, wanted.g);
    EXPECT_FLOAT_EQ(notice->text->color.b, wanted.b);
    EXPECT_FLOAT_EQ(TextAlpha(), 1);
    EXPECT_FLOAT_EQ(ImageAlpha(), kStripAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Types, NoticeColourTest,
    ::testing::Values(ColourCase{"Error", NoticeType::Error, &NotificationText::errorColor},
                      ColourCase{"Info", NoticeType::Info, &NotificationText::infoColor}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

struct TimeScaleCase {
    const char* name;
    float timeScale;
};

void PrintTo(const TimeScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class NoticeTimingTest : public NotificationTextTest,
                         public ::testing::WithParamInterface<TimeScaleCase> {};

// Real time: a popup that stops the game time does not keep a notice on screen.
TEST_P(NoticeTimingTest, HoldsTwoSecondsFadesForThreeThenHides) {
    // Set before Show, so the notice spends its whole life at this scale; both cases expect the
    // same moments.
    engine::Time::SetTimeScale(GetParam().timeScale);
    notice->Show("Watch it to the end", NoticeType::Info);

    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(TextAlpha(), 1);
    EXPECT_FLOAT_EQ(ImageAlpha(), kStripAlpha);

    // 1.9 + 1.6 = 3.5 s, so half of the 3 s fade has gone and half of the alpha is left, for the
    // strip about 0.196. For the text, the tolerance of 0.03 equals 0.09 s, or some five frames.
    StepSeconds(1.6);  // 1.5 s into the fade
    EXPECT_NEAR(TextAlpha(), 0.5f, 0.03f);
    EXPECT_NEAR(ImageAlpha(), 0.5f * kStripAlpha, 0.03f);
    EXPECT_TRUE(TextShown());

    // 5.1 s in all, just beyond the 2 + 3 s after which both objects are switched off.
    StepSeconds(1.6);
    EXPECT_FALSE(TextShown());
    EXPECT_FALSE(ImageShown());
}

INSTANTIATE_TEST_SUITE_P(GameTime, NoticeTimingTest,
                         ::testing::Values(TimeScaleCase{"Running", 1.0f},
                                           TimeScaleCase{"Stopped", 0.0f}),
                         [](const ::testing::TestParamInfo<TimeScaleCase>& info) {
                             return info.param.name;
                         });

TEST_F(NotificationTextTest, ASecondNoticeReplacesTheFirstAndRestartsTheTiming) {
    notice->Show("first", NoticeType::Error);
    // Two seconds into the fade, which leaves about a third of the alpha. The new notice must
    // therefore raise it again, not just swap the text.
    StepSeconds(4);
    ASSERT_LT(TextAlpha(), 1);

    notice->Show("second", NoticeType::Info);
    EXPECT_EQ(notice->text->text, "second");
    EXPECT_FLOAT_EQ(notice->text->color.r, notice->infoColor.r);
    EXPECT_FLOAT_EQ(TextAlpha(), 1);
    EXPECT_FLOAT_EQ(ImageAlpha(), kStripAlpha);

    // The first notice's own end, 5 s after it came, passes without effect.
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(TextAlpha(), 1);
    // 4.8 s after the second notice, still within its own 5 s; the next 0.3 s take it to 5.1 s.
    StepSeconds(2.9);
    EXPECT_TRUE(TextShown());
    StepSeconds(0.3);
    EXPECT_FALSE(TextShown());
}

TEST_F(NotificationTextTest, RisesAfterAShortPauseWhenSetToMove) {
    notice->isMove = true;
    notice->Show("up", NoticeType::Info);
    EXPECT_FLOAT_EQ(TextPosition().y, -150);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(TextPosition().y, -150);
    // The pause takes 0.2 s and the rise 2.5 s, from -150 to 300. At 0.2 + 1.25 s the text is near
    // the midpoint, (-150 + 300) / 2 = 75; another 1.3 s lead to 2.75 s, just after the end of the
    // rise.
    StepSeconds(0.05 + 1.25);  // half the rise
    EXPECT_NEAR(TextPosition().y, 75, 8);
    StepSeconds(1.3);
    EXPECT_FLOAT_EQ(TextPosition().y, 300);
    EXPECT_FLOAT_EQ(TextPosition().x, 0);
}

TEST_F(NotificationTextTest, StaysPutWhenNotSetToMove) {
    const engine::Vec2 start = TextPosition();
    notice->Show("still", NoticeType::Info);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(TextPosition().x, start.x);
    EXPECT_FLOAT_EQ(TextPosition().y, start.y);
}

TEST_F(NotificationTextTest, HideTakesItAwayAtOnceAndForGood) {
    notice->isMove = true;
    notice->Show("gone", NoticeType::Error);
    // Beyond the 0.2 s pause, so Hide interrupts a rise that is under way.
    StepSeconds(0.5);
    notice->Hide();
    EXPECT_FALSE(TextShown());
    EXPECT_FALSE(ImageShown());
    const engine::Vec2 at = TextPosition();

    // Longer than the 5 s a notice lasts, so anything still running from Show would have had time
    // to act.
    StepSeconds(6);
    EXPECT_FALSE(TextShown());
    EXPECT_FALSE(ImageShown());
    EXPECT_FLOAT_EQ(TextPosition().y, at.y);  // the rise stopped too
    notice->Hide();
    EXPECT_FALSE(TextShown());
}

TEST_F(NotificationTextTest, OutlivesSceneLoadsAndStaysTheOnlyNotice) {
    EXPECT_EQ(NotificationText::Instance(), notice);
    notice->Show("kept", NoticeType::Info);
    h.LoadScene(1);
    ASSERT_EQ(NotificationText::Instance(), notice);
    EXPECT_TRUE(TextShown());

    // A weak handle turns false once the component is destroyed, where a plain pointer would
    // dangle. The step gives the removal a frame to take place.
    const engine::Weak<NotificationText> second = &AddNotificationText(h.GetWorld());
    h.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(NotificationText::Instance(), notice);
}

TEST(NotificationTextBareTest, WithoutItsTextShowDoesNothing) {
    engine::testing::Harness h;
    // Adds the component directly, without the helper that supplies the text and the strip. Show
    // and Hide have to cope with that, and the component still becomes the instance.
    auto* notice = h.GetWorld().CreateObject("Notice").AddComponent<NotificationText>();
    notice->Show("nothing to draw it with", NoticeType::Info);
    notice->Hide();
    h.Step();
    EXPECT_EQ(NotificationText::Instance(), notice);
}

// The match is 0 where the canvas is scaled by width and 1 where it is scaled by height. Tall, by
// width, is 2340 units high, 420 more than 1920, so 210 come off each end. Wide, by height, has a
// scale of 2048 / 1920 and so 1536 / 1.0667 = 1440 units of width, 360 more than 1080, so 180 come
// off each side.
struct ScreenCase {
    const char* name;
    int width, height;
    float match;
    engine::Vec2 inset;  // units the fit takes off each end
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class NoticeScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(NoticeScreenTest, FitsItsStripAndTextToTheReferenceFrame) {
    const ScreenCase& c = GetParam();
    engine::testing::Harness h(popup_test::ScreenOptions(c.width, c.height));
    NotificationText& notice = AddNotificationText(h.GetWorld());

    EXPECT_FLOAT_EQ(notice.sx, c.width / 1080.0f);
    EXPECT_FLOAT_EQ(notice.sy, c.height / 1920.0f);
    EXPECT_FLOAT_EQ(notice.Object().GetComponent<engine::CanvasScaler>()->matchWidthOrHeight,
                    c.match);
    // Both parts are made as centred strips 170 units high; the text keeps 60 units each side.
    const engine::UiRect* image = notice.image->Object().GetComponent<engine::UiRect>();
    const engine::UiRect* text = notice.text->Object().GetComponent<engine::UiRect>();
    // Offsets count from the edges of the canvas, so the lower one is positive and the upper one
    // negative. (1920 - 170) / 2 gives 875; on the tall screen 875 + 210 = 1085, which is also
    // (2340 - 170) / 2, so the strip stays centred and 170 units high.
    EXPECT_FLOAT_EQ(image->OffsetMin().x, c.inset.x);
    EXPECT_FLOAT_EQ(image->OffsetMin().y, 875 + c.inset.y);
    EXPECT_FLOAT_EQ(image->OffsetMax().y, -875 - c.inset.y);
    EXPECT_FLOAT_EQ(text->OffsetMin().x, 60 + c.inset.x);
    EXPECT_FLOAT_EQ(text->OffsetMax().x, -60 - c.inset.x);
}

INSTANTIATE_TEST_SUITE_P(Screens, NoticeScreenTest,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920, 1, {0, 0}},
                                           ScreenCase{"Tall", 1080, 2340, 0, {0, 210}},
                                           ScreenCase{"Wide", 1536, 2048, 1, {180, 0}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return info.param.name;
                         });

}  // namespace
