/*
 * Feeds touches, actions and aim into a harness and reads back what the game would see through
 * Input's static calls. Touches and actions show only once Step begins a frame, so each test
 * queues its events, steps and then looks. Aim is different: it is read back right after it is
 * set.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

namespace {

using engine::AimSource;
using engine::Input;
using engine::InputAction;
using engine::TouchPhase;

TEST(InputTest, TouchMovesThroughItsPhasesAndMirrorsTheMouse) {
    engine::testing::Harness harness;
    harness.TouchDown({100, 200});
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    // Both moves fall into one frame and show as one. The delta is taken from the place in the
    // frame before: (130, 180) less (100, 200) is (30, -20).
    harness.TouchMove({110, 190});
    harness.TouchMove({130, 180});
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vec2(30, -20));
    EXPECT_EQ(Input::MousePosition(), engine::Vec2(130, 180));
    harness.TouchUp({130, 180});
    harness.Step();
    // A lifted finger is still listed for the one frame in which it ends, and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Press and release come before the same Step. The release waits a frame, so that code looking for
// Began does not miss a quick tap.
TEST(InputTest, TapWithinOneFrameStillShowsItsBeganFrame) {
    engine::testing::Harness harness;
    harness.TouchDown({5, 5});
    harness.TouchUp({5, 5});
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// The mouse follows the first finger alone: the second one moves to (600, 600) and the mouse stays
// at (10, 10).
TEST(InputTest, SecondFingerDoesNotMoveTheMouse) {
    engine::testing::Harness harness;
    harness.TouchDown({10, 10}, 0);
    harness.TouchDown({500, 500}, 1);
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    harness.TouchMove({600, 600}, 1);
    harness.Step();
    EXPECT_EQ(Input::MousePosition(), engine::Vec2(10, 10));
}

}  // namespace

namespace {

TEST(InputTest, ConsumedFrameHidesTouchesButKeepsLaterEvents) {
    engine::testing::Harness harness;
    harness.TouchDown({5, 5});
    harness.TouchUp({5, 5});  // held back to the next frame, after the Began frame
    harness.Step();
    Input::ConsumeFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    // Another finger id, so that the touch seen next can be told from finger 0, whose held-back
    // release falls into the same frame.
    harness.TouchDown({9, 9}, 1);
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1)
        << "the consumed finger's release is ignored, a new one shows";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST(InputTest, ActionsShowForTheFrameAfterTheyCameAndOnlyThat) {
    engine::testing::Harness harness;
    harness.Press(InputAction::Left);
    harness.Press(InputAction::Confirm);
    EXPECT_FALSE(Input::AnyActionPressed()) << "not before the frame begins";
    harness.Step();
    EXPECT_TRUE(Input::ActionPressed(InputAction::Left));
    EXPECT_TRUE(Input::ActionPressed(InputAction::Confirm));
    EXPECT_FALSE(Input::ActionPressed(InputAction::Right));
    EXPECT_FALSE(Input::ActionPressed(InputAction::Up));
    harness.Step();
    EXPECT_FALSE(Input::AnyActionPressed());
}

TEST(InputTest, TakenOrConsumedActionsAreHiddenFromTheRest) {
    engine::testing::Harness harness;
    harness.Press(InputAction::Confirm);
    harness.Press(InputAction::Down);
    harness.Step();
    // TakeAction hides the one action it names, so Down still shows; ConsumeFrame then hides what
    // is left.
    Input::TakeAction(InputAction::Confirm);
    EXPECT_FALSE(Input::ActionPressed(InputAction::Confirm));
    EXPECT_TRUE(Input::ActionPressed(InputAction::Down));
    Input::ConsumeFrame();
    EXPECT_FALSE(Input::AnyActionPressed());
}

TEST(InputTest, AimIsHeldUntilLetGoAndTheKeysWinOverTheStick) {
    engine::testing::Harness harness;
    harness.HoldAim(0.5f, AimSource::Stick);
    harness.Step(3);
    EXPECT_FLOAT_EQ(Input::AimAxis(), 0.5f);
    // No Step is needed in between. The stick's 0.5 is kept while the keys win, and shows again
    // once they go back to 0.
    harness.HoldAim(-1, AimSource::Keys);
    EXPECT_FLOAT_EQ(Input::AimAxis(), -1);
    harness.HoldAim(0, AimSource::Keys);
    EXPECT_FLOAT_EQ(Input::AimAxis(), 0.5f);
    // The axis ends at 1, so 7 reads as 1. NaN would slip through a plain comparison with the
    // limits, hence a check of its own.
    harness.HoldAim(7, AimSource::Stick);
    EXPECT_FLOAT_EQ(Input::AimAxis(), 1) << "clamped";
    harness.HoldAim(std::numeric_limits<float>::quiet_NaN(), AimSource::Stick);
    EXPECT_FLOAT_EQ(Input::AimAxis(), 0) << "not a number lets go";
}

}  // namespace
