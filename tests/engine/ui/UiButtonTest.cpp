/*
 * Drives a button with simulated touches and checks clicks, held state and looks. Each touch event
 * is queued on the harness and followed by a step that lets the interface react, so checks come
 * after the step. The fixture places one button and counts its clicks, and tests add covers,
 * labels or further buttons around it to see which element receives the touch.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiText.h"

namespace {

using namespace ui_test;
using engine::Color;
using engine::UiButton;

class UiButtonTest : public UiFixture {
  protected:
    // Members are initialised in declaration order, so image must precede button and inside, which
    // are both derived from it.
    UiButtonTest()
        : image(Image(root(), "button", {0, 0}, {300, 120})),
          button(*image.Object().AddComponent<UiButton>([this] { ++clicks; })),
          inside(Centre(image.GetRect()->ScreenRect())) {}

    UiImage& image;
    UiButton& button;
    int clicks = 0;
    const Vec2 inside;
    const Vec2 outside{100, 100};
    // The button is 300 wide, so 140 right of the centre is still 10 inside its edge.
    const Vec2 nearEdge = inside + Vec2{140, 0};
};

TEST_F(UiButtonTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* name;
        Vec2 down;
        std::vector<Vec2> moves;
        Vec2 up;
        int clicks;
    };
    const Case cases[] = {
        {"tap", inside, {}, inside, 1},
        {"release outside", inside, {outside}, outside, 0},
        {"press outside, release inside", outside, {inside}, inside, 0},
        {"wander off and come back", inside, {outside, nearEdge}, nearEdge, 1},
        {"long move inside the button", inside, {inside + Vec2{-130, 40}}, nearEdge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one button, so the count must start again for each.
        clicks = 0;
        harness().TouchDown(c.down);
        harness().Step();
        for (Vec2 m : c.moves) {
            harness().TouchMove(m);
            harness().Step();
        }
        harness().TouchUp(c.up);
        harness().Step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button.IsHeld());
    }
}

TEST_F(UiButtonTest, DisabledButtonIgnoresTouchesButStillCoversWhatIsBehind) {
    int behind = 0;
    UiImage& back = Image(root(), "back", {}, {1000, 1000});
    back.Object().AddComponent<UiButton>([&] { ++behind; });
    // Later siblings lie on top, so the new image has to be moved to the front of the list to end
    // up behind the button.
    back.Object().SetSiblingIndex(0);
    button.SetInteractable(false);
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behind, 0);
    EXPECT_TRUE(engine::UiSystem::IsPointerOverUi(inside));
    button.SetInteractable(true);
    Tap(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, TouchOnALabelPressesTheButtonBelowIt) {
    // The label covers the whole button and has no button itself, so the press has to pass up to
    // its parent.
    auto& label = engine::CreateUiObject(*image.GetRect(), "label");
    label.Stretch();
    label.Object().AddComponent<engine::UiText>("PLAY");
    Tap(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, ElementOnTopTakesTheTouchUnlessItIsNotARaycastTarget) {
    UiImage& cover = Image(root(), "cover", {}, {400, 400});
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    cover.raycastTarget = false;
    Tap(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, PressedLookShowsOnlyWhileHeldOverTheButton) {
    harness().TouchDown(inside);
    harness().Step();
    EXPECT_TRUE(button.IsHeld());
    EXPECT_EQ(image.StateTint(), button.pressedTint);
    harness().TouchMove(outside);
    harness().Step();
    EXPECT_FALSE(button.IsHeld());
    // Dragging off the button restores the normal look before the finger is lifted.
    EXPECT_EQ(image.StateTint(), Color::White());
    harness().TouchUp(outside);
    harness().Step();

    button.look = UiButton::PressedLook::Scale;
    harness().TouchDown(inside);
    harness().Step();
    EXPECT_FLOAT_EQ(image.GetRect()->feedbackScale, button.pressedScale);
    // The feedback scale also shrinks the rectangle on screen, not just the stored factor.
    EXPECT_LT(image.GetRect()->ScreenRect().width, 300);
    harness().TouchUp(inside);
    harness().Step();
    EXPECT_FLOAT_EQ(image.GetRect()->feedbackScale, 1);

    button.SetInteractable(false);
    EXPECT_EQ(image.StateTint(), button.disabledTint);
}

TEST_F(UiButtonTest, CallbacksRunInOrderAndMayHideTheButton) {
    std::vector<int> order;
    button.RemoveAllOnClick();
    const int first = button.AddOnClick([&] { order.push_back(1); });
    button.AddOnClick([&] {
        order.push_back(2);
        // Hides the button while its callbacks are still running; the third must run all the same.
        image.Object().SetActive(false);
    });
    button.AddOnClick([&] { order.push_back(3); });
    Tap(inside);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // A hidden button receives no taps, so it is shown again before the second round.
    image.Object().SetActive(true);
    button.RemoveOnClick(first);
    order.clear();
    Tap(inside);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST_F(UiButtonTest, TwoFingersEachNeedTheirOwnRelease) {
    UiImage& other = Image(root(), "other", {0, 400}, {300, 120});
    int otherClicks = 0;
    other.Object().AddComponent<UiButton>([&] { ++otherClicks; });
    const Vec2 onOther = Centre(other.GetRect()->ScreenRect());
    harness().TouchDown(inside, 0);
    harness().TouchDown(onOther, 1);
    harness().Step();
    harness().TouchUp(onOther, 1);
    harness().Step();
    // Lifting finger 1 clicks only the button that finger pressed. Finger 0 still holds the first
    // one, which clicks on its own release.
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.IsHeld());
    harness().TouchUp(inside, 0);
    harness().Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
