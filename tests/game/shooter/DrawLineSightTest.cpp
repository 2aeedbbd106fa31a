/*
 * Checks the aiming sight through a drag and a throw: the line of dots, the holder that is pulled
 * back and swings forward, the hook, and the two characters' throw animations. The first tests
 * send touches to a whole game through GamePlay, so input passes through the shooter before it
 * reaches the sight. The later ones use AimSandbox, call OnTouchDrag and OnTouchUp directly and
 * set by hand whether a shot is allowed. Waits are stepped at 60 frames a second, so 0.1 s is six
 * frames.
 */
#include "game/shooter/DrawLineSight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/flow/CameraController.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/scenes/GamePlayTestSupport.h"
#include "game/shooter/AimSandbox.h"
#include "game/shooter/Rope.h"

namespace {

using engine::Vec2;
using gameplay_test::GamePlay;

// Looks the sight up in the current world at each call and dereferences it unchecked, so a
// GamePlay must exist before this or Holder() is called.
DrawLineSight& Sight() {
    return *engine::Engine::Current().GetWorld().FindComponent<DrawLineSight>();
}

engine::SceneObject& Holder() {
    return *Sight().mRope->mPosParentEggShoot.Get();
}

TEST(DrawLineSightTest, DragDrawsDotsAlongTheAimAndPullsTheHolderBack) {
    GamePlay play;
    play.Down(play.AimPoint(60));
    play.Step();
    play.Move(play.AimPoint(60));
    play.Step();
    const Vec2 aim = play.Shooter().direction;  // 60 degrees, to the touch's pixel
    ASSERT_NEAR(aim.y, std::sin(60 * engine::kDegToRad), 1e-2);
    DrawLineSight& sight = Sight();
    ASSERT_GE(sight.Balls.size(), 10u);
    // Without the sight: one segment from the slingshot to what the thin sweep touches.
    const Vec2 origin = sight.Object().Position();
    ASSERT_EQ(sight.ps.size(), 2u);
    EXPECT_EQ(sight.ps[0], origin);
    const Vec2 along = (sight.ps[1] - origin).Normalized();
    EXPECT_NEAR(Vec2::Dot(along, aim), 1, 1e-4);
    EXPECT_NEAR((sight.Balls.front()->Position() - origin).Length(), 0, 1e-4);
    for (const auto& ball : sight.Balls) {
        const Vec2 offset = ball->Position() - origin;
        // along has unit length, so this cross product is the dot's distance from the aim line: a
        // dot 0.5 to the side would give 0.5.
        EXPECT_NEAR(offset.x * along.y - offset.y * along.x, 0, 1e-3);
        EXPECT_TRUE(ball->ActiveInHierarchy());
    }
    // The holder goes one unit opposite the aim and the hook sits 0.2 above it. At 60 degrees the
    // aim is (0.5, 0.866), so the holder is at (-0.5, -0.866) and the hook at (-0.5, -0.666).
    EXPECT_NEAR(Holder().LocalPosition().x, -aim.x, 1e-3);
    EXPECT_NEAR(Holder().LocalPosition().y, -aim.y, 1e-3);
    const Vec2 hook = sight.mRope->mHook->LocalPosition();
    EXPECT_NEAR(hook.x, -aim.x, 1e-3);
    EXPECT_NEAR(hook.y, -aim.y + 0.2f, 1e-3);

    play.Up(play.AimPoint(60));
    play.Step();
    EXPECT_TRUE(sight.Balls.empty());
}

TEST(DrawLineSightTest, ThrowSwingsTheHolderForwardAndBackBeforeTheNextEgg) {
    GamePlay play;
    engine::SceneObject& holder = Holder();
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    float highest = 0;
    int framesToTop = 0;
    // The throw lasts 0.2 s, or 12 frames, so ten frames cover the forward half and the turn. The
    // holder rises from -1 to about +1 near frame 6; the peak may fall between two frames, hence
    // the tolerances.
    for (int frame = 1; frame <= 10; ++frame) {
        play.Step();
        if (holder.LocalPosition().y > highest)
            highest = holder.LocalPosition().y, framesToTop = frame;
    }
    EXPECT_NEAR(highest, 1, 0.05);
    EXPECT_GE(framesToTop, 5);
    EXPECT_LE(framesToTop, 7);
    play.StepSeconds(0.1);
    EXPECT_NEAR(holder.LocalPosition().y, 0, 1e-4);
    EXPECT_NE(play.Loader().EggShoot(), nullptr);
}

TEST(DrawLineSightTest, HookStaysWhereTheLastDragPutItAfterTheThrow) {
    GamePlay play;
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    play.StepSeconds(0.5);
    EXPECT_NEAR(Holder().LocalPosition().y, 0, 1e-4);
    // The throw does not carry the hook along: the holder is back at 0 while the hook keeps the
    // place of the pull, -1 plus its 0.2 offset, which is -0.8.
    const Vec2 hook = Sight().mRope->mHook->LocalPosition();
    EXPECT_NEAR(hook.x, 0, 1e-3);
    EXPECT_NEAR(hook.y, -1 + 0.2f, 1e-3);
}

TEST(DrawLineSightTest, TouchBelowTheSlingshotDuringTheThrowStillBringsTheNextEgg) {
    GamePlay play;
    Egg* next = play.Loader().EggShootNext();
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    play.Step(2);
    // This press comes two frames into the throw, at a point too low to aim from. If it cancelled
    // the swing, the loader would not be asked for the next egg when the swing ends.
    play.Down(play.ShooterPosition() + Vec2{1, -0.8f});
    play.Step();
    play.StepSeconds(0.3);
    EXPECT_EQ(play.Loader().EggShoot(), next);
    EXPECT_NEAR(Holder().LocalPosition().y, 0, 1e-4);
}

TEST(DrawLineSightTest, ReleaseThatCannotFireLeavesTheHolderAtRest) {
    GamePlay play;
    engine::SceneObject& holder = Holder();
    Egg* next = play.Loader().EggShootNext();
    play.Gesture(play.AimPoint(179), play.AimPoint(179));
    play.StepSeconds(0.5);
    EXPECT_EQ(holder.LocalPosition(), Vec2{});
    EXPECT_EQ(play.Loader().EggShootNext(), next);
}

TEST(DrawLineSightTest, CharactersStandAtTheirAnchorsFromTheBottomOfTheView) {
    GamePlay play;
    DrawLineSight& sight = Sight();
    engine::SceneObject* companion = GamePlayController::Instance()->Character2();
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(sight.mCharacter2.Get(), companion);
    const Vec2 origin = sight.Object().LocalPosition();
    for (auto [character, anchor] : {std::pair{sight.mCharacter1.Get(), sight.mPosCharacter1.Get()},
                                     std::pair{companion, sight.mPosCharacter2.Get()}}) {
        // Anchors are in pixels, 100 to the unit, and count from the bottom of the view at -size.
        // Subtracting origin.y moves that into the sight's own space: with size 9.6 and the sight
        // at -7.76 the base is -1.84, so an anchor 184 pixels up gives a y of 0.
        const Vec2 expected =
            anchor->anchoredPosition / 100 + Vec2{origin.x, -CameraController::size - origin.y};
        EXPECT_NEAR(character->LocalPosition().x, expected.x, 1e-4);
        EXPECT_NEAR(character->LocalPosition().y, expected.y, 1e-4);
    }
}

// The holder's glide back to rest, in a field of its own.
TEST(DrawLineSightHolderTest, DragThatCannotFireGlidesTheHolderToRestInATenthOfASecond) {
    AimSandbox field;
    field.SetReadyShoot(true);
    DrawLineSight& sight = field.Sight();
    sight.OnTouchDrag(Vec2::Rotate({1, 0}, 60));
    field.SetReadyShoot(false);
    // Seven frames are about 0.117 s, just over the glide's 0.1 s. The drag is repeated on each
    // frame because a glide that restarted with each call would still be short of rest here.
    for (int frame = 0; frame < 7; ++frame) {
        sight.OnTouchDrag({1, 0});  // the finger keeps dragging flat
        field.GetHarness().Step();
    }
    EXPECT_NEAR(field.GetRope().HolderPosition().x, 0, 1e-6);
    EXPECT_NEAR(field.GetRope().HolderPosition().y, 0, 1e-6);
}

class ThrowEventsTest : public ::testing::TestWithParam<bool> {};

std::string Playing(const engine::Weak<engine::SkeletonAnimation>& skeleton) {
    return skeleton->CurrentAnimation(0);
}

// Character 1 throws at once, character 2 when the holder is back (0.2 s), and character 2's
// "event_nem_bong" (0.35 s into its throw) sets both standing again.
TEST_P(ThrowEventsTest, BothCharactersThrowAndStandAgainOnCharacter2sEvent) {
    const bool tutorial = GetParam();
    AimSandbox field({.characters = true, .tutorial = tutorial});
    DrawLineSight& sight = field.Sight();
    ASSERT_TRUE(sight.skeletonNv1 && sight.skeletonNv2);
    // In the tutorial character 2 is present but inactive. It still has to play its throw, because
    // its event is what sets both characters standing.
    EXPECT_EQ(sight.skeletonNv2->Object().ActiveSelf(), !tutorial);
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_dung_im");
    EXPECT_EQ(Playing(sight.skeletonNv2), "anim_dung_im");

    field.SetReadyShoot(true);
    sight.OnTouchUp({0, 1});
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_nem_bong");
    EXPECT_EQ(Playing(sight.skeletonNv2), "anim_dung_im");
    field.GetHarness().Step(14);  // 0.23 s: the throw has ended
    EXPECT_FALSE(sight.IsThrowing());
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_nem_bong");
    EXPECT_EQ(Playing(sight.skeletonNv2), "anim_nem_bong");
    // Character 2 starts near frame 12, so its event falls about 0.55 s after the release. The 29
    // frames so far make 0.48 s and the nine below bring it to 0.63 s, one check on each side.
    field.GetHarness().Step(15);  // 0.25 s later: not yet at the event
    EXPECT_EQ(Playing(sight.skeletonNv2), "anim_nem_bong");
    field.GetHarness().Step(9);  // past it
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_dung_im");
    EXPECT_EQ(Playing(sight.skeletonNv2), "anim_dung_im");
}

INSTANTIATE_TEST_SUITE_P(Modes, ThrowEventsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TutorialWithCharacter2Hidden" : "Endless";
                         });

TEST(ThrowEventsTest, ReleaseThatCannotFireThrowsNothing) {
    AimSandbox field({.characters = true});
    DrawLineSight& sight = field.Sight();
    field.SetReadyShoot(false);
    sight.OnTouchUp({0, 1});
    EXPECT_FALSE(sight.IsThrowing());
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_dung_im");
}

// With no second character nothing would end the throw; the thrower stands again on its own
// once its throw (0.7 s) has played.
TEST(ThrowEventsTest, ThrowerAloneStandsAgainAfterItsThrow) {
    AimSandbox field({.characters = true, .companion = false});
    DrawLineSight& sight = field.Sight();
    ASSERT_TRUE(sight.skeletonNv1);
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_dung_im");
    field.SetReadyShoot(true);
    sight.OnTouchUp({0, 1});
    field.GetHarness().Step(36);  // 0.6 s
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_nem_bong");
    field.GetHarness().Step(12);
    EXPECT_EQ(Playing(sight.skeletonNv1), "anim_dung_im");
}

}  // namespace
