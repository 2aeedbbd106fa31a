/*
 * Plays the slingshot through simulated touches, held aim keys and confirm presses, and checks
 * what the shooter, the loader and the board's link report afterwards. Each test builds its own
 * GamePlay scene, sends input, and steps frames so that the input is read before anything is
 * checked. The aim shows in direction and ReadyShoot; a shot shows as the loader's EggShoot
 * turning null while the egg taken from it gets isShootUp. After a shot the loader stays empty
 * until the throw ends, then counts as loading until the next egg has swung in, so timing decides
 * which calls have an effect.
 */
#include "game/shooter/PlayerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "TestCaseNames.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Egg.h"
#include "game/flow/CameraController.h"
#include "game/scenes/GamePlayTestSupport.h"
#include "game/shooter/DrawLineSight.h"
#include "game/shooter/PlayerLoader.h"

namespace {

using gameplay_test::GamePlay;
using gameplay_test::GamePlayOptions;

// Angles here run from the right while the window is measured from the left, but the window is
// symmetric: 3 degrees here is 177 from the left, outside it, and 5.2 here is 174.8, inside it.
struct AimCase {
    float degrees;  // from the right, counter-clockwise
    bool ready;
};

// GoogleTest prints the parameter of a failing case through this operator, so the failure names
// the angle instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const AimCase& c) {
    return out << c.degrees << " degrees";
}

class AimWindowTest : public ::testing::TestWithParam<AimCase> {};

// The window is measured from the left: 5..175 degrees from (-1, 0), ends excluded.
TEST_P(AimWindowTest, DragKeepsTheDirectionOnlyInsideTheWindow) {
    GamePlay play;
    PlayerController& shooter = play.Shooter();
    // The drag starts straight up, well inside the window, so that a later move outside it has a
    // known direction to keep.
    play.Down(play.AimPoint(90));
    play.Step();
    play.Move(play.AimPoint(90));
    play.Step();
    ASSERT_TRUE(shooter.ReadyShoot());
    const engine::Vec2 up = shooter.direction;

    play.Move(play.AimPoint(GetParam().degrees));
    play.Step();
    EXPECT_EQ(shooter.ReadyShoot(), GetParam().ready);
    // Inside the window the aim follows the pointer: 30 degrees gives (0.866, 0.5). Outside it the
    // last accepted direction stays, here straight up, and only ReadyShoot turns false.
    const engine::Vec2 expected =
        GetParam().ready ? engine::Vec2::Rotate({1, 0}, GetParam().degrees) : up;
    EXPECT_NEAR(shooter.direction.x, expected.x, 1e-3);
    EXPECT_NEAR(shooter.direction.y, expected.y, 1e-3);
    // The direction must stay a unit vector, because the shot's velocity is the direction times
    // Speed().
    EXPECT_NEAR(shooter.direction.Length(), 1, 1e-4);
}

// The cases stand 0.1 to 0.2 degrees to either side of both limits. None sits exactly on 5 or 175,
// where float rounding could decide the result.
INSTANTIATE_TEST_SUITE_P(Angles, AimWindowTest,
                         ::testing::Values(AimCase{3, false}, AimCase{4.9f, false},
                                           AimCase{5.2f, true}, AimCase{30, true},
                                           AimCase{90, true}, AimCase{150, true},
                                           AimCase{174.8f, true}, AimCase{175.2f, false},
                                           AimCase{178, false}),
                         PrintedCaseName());

// Unlike a drag outside the window, a pointer below the slingshot does not even clear ReadyShoot:
// the move is ignored as a whole.
TEST(PlayerControllerTest, PointerBelowTheSlingshotLeavesTheAimAlone) {
    GamePlay play;
    PlayerController& shooter = play.Shooter();
    play.Down(play.AimPoint(60));
    play.Step();
    const engine::Vec2 aimed = shooter.direction;
    // The direction is zero until something aims. Without this check an aim that was never taken
    // would also stay unchanged and pass the loop below.
    ASSERT_GT(aimed.Length(), 0.5f);
    // The first point is only 0.01 below the slingshot and 2 to its right, so the limit is tested
    // close to the horizontal; the second lies steeply below.
    for (const engine::Vec2 point :
         {play.ShooterPosition() + engine::Vec2{2, -0.01f}, play.AimPoint(-60, 1.5f)}) {
        play.Move(point);
        play.Step();
        EXPECT_EQ(shooter.direction, aimed);
        EXPECT_TRUE(shooter.ReadyShoot());
    }
}

TEST(PlayerControllerTest, ReleaseFiresTheLoadedEggAndTheNextComesAfterTheThrow) {
    GamePlay play;
    PlayerLoader& loader = play.Loader();
    // Both eggs are remembered before the shot, because the loader's slots change as soon as it
    // fires.
    Egg* loaded = loader.EggShoot();
    Egg* next = loader.EggShootNext();
    ASSERT_TRUE(loaded && next);

    play.Gesture(play.AimPoint(70), play.AimPoint(70));
    const engine::Vec2 aim = engine::Vec2::Rotate({1, 0}, 70);
    EXPECT_EQ(loader.EggShoot(), nullptr);
    EXPECT_TRUE(loaded->isShootUp);
    // The fired egg leaves the slingshot and becomes a child of the board at once, not when it
    // lands.
    EXPECT_EQ(loaded->Object().Parent(), &play.GetBoard().Object());
    // At 70 degrees the velocity is Speed() times (0.342, 0.940).
    const engine::Vec2 velocity = loaded->mRigid->Velocity();
    EXPECT_NEAR(velocity.x, aim.x * play.Shooter().Speed(), 1e-2);
    EXPECT_NEAR(velocity.y, aim.y * play.Shooter().Speed(), 1e-2);
    EXPECT_TRUE(play.Shooter().FirstShoot());

    // The throw takes 0.2 s before the loader is asked; the swing in takes 0.1 s more.
    play.StepSeconds(0.15);
    // At 0.15 s the throw is still running, so the slot is empty and the loader is not yet
    // loading. A null EggShoot therefore does not mean that loading has begun.
    EXPECT_EQ(loader.EggShoot(), nullptr);
    EXPECT_FALSE(loader.IsLoadingEgg());
    // The total is now 0.23 s, past the throw's 0.2 s but before the swing ends at about 0.3 s:
    // the egg is already in the slot while it still moves.
    play.StepSeconds(0.08);
    EXPECT_EQ(loader.EggShoot(), next);
    EXPECT_TRUE(loader.IsLoadingEgg());
    // At 0.38 s the swing is over and the egg rests in its place.
    play.StepSeconds(0.15);
    EXPECT_FALSE(loader.IsLoadingEgg());
    EXPECT_EQ(next->Object().Parent(), loader.mParentEggShoot.Get());
    // A local position has meaning only under its parent, which is why the parent is checked
    // first.
    EXPECT_NEAR(engine::Vec2::Distance(next->Object().LocalPosition(),
                                       loader.mEggShootPos->LocalPosition()),
                0, 1e-3);
}

TEST(PlayerControllerTest, ReleaseBelowTheSlingshotOrWhileLoadingFiresNothing) {
    GamePlay play;
    PlayerLoader& loader = play.Loader();
    Egg* loaded = loader.EggShoot();
    play.Down(play.AimPoint(80));
    play.Step();
    play.Move(play.AimPoint(80));
    play.Step();
    // The aim at 80 degrees was valid, but the release point decides: let go below the slingshot,
    // the egg stays loaded and the aim is dropped.
    play.Up(play.AimPoint(-80, 1.5f));
    play.Step();
    EXPECT_EQ(loader.EggShoot(), loaded);
    EXPECT_FALSE(loaded->isShootUp);
    EXPECT_FALSE(play.Shooter().ReadyShoot());

    // Fire once, then release again while the next egg swings in.
    play.Gesture(play.AimPoint(80), play.AimPoint(80));
    // Loading starts only after the throw, so the test waits for it. Before that EggShoot is null
    // and there would be no swinging egg to look at.
    ASSERT_TRUE(play.Harness().StepUntil([&] { return loader.IsLoadingEgg(); }, 60));
    Egg* swinging = loader.EggShoot();
    // No frame is stepped between press and release, so the whole tap falls within the swing.
    play.Down(play.AimPoint(100));
    play.Up(play.AimPoint(100));
    play.Step(2);
    EXPECT_EQ(loader.EggShoot(), swinging);
    EXPECT_FALSE(swinging->isShootUp);
}

// Two flags are kept apart: randomEggVibrate turns on with the first release the play accepts,
// FirstShoot only with a real shot. A release at 2 degrees lies outside the window and so sets
// just the first.
TEST(PlayerControllerTest, FirstPassingReleaseStartsVibrationEvenWhenItFiresNothing) {
    GamePlay play;
    ASSERT_FALSE(play.Shooter().randomEggVibrate);
    Egg* loaded = play.Loader().EggShoot();
    play.Gesture(play.AimPoint(2), play.AimPoint(2));  // too flat to fire
    EXPECT_TRUE(play.Shooter().randomEggVibrate);
    EXPECT_EQ(play.Loader().EggShoot(), loaded);
    EXPECT_FALSE(play.Shooter().FirstShoot());
}

TEST(PlayerControllerTest, TouchOnTheInterfaceStartsNoGesture) {
    GamePlay play;
    PlayerController& shooter = play.Shooter();
    // The score panel at the top of the screen.
    const engine::Vec2 panel{540, 1920 - 75};
    // If the panel were moved or missing, the touch would land on the play and the checks below
    // would test something else.
    ASSERT_TRUE(engine::UiSystem::IsPointerOverUi(panel));
    // The harness takes screen pixels here, while play.Down and play.Move take points in the same
    // space as ShooterPosition.
    play.Harness().TouchDown(panel);
    play.Step();
    play.Harness().TouchMove(panel);
    play.Step();
    EXPECT_FALSE(shooter.ReadyShoot());
    EXPECT_EQ(shooter.direction, engine::Vec2{});
    play.Harness().TouchUp(panel);
    play.Step();
    // A release over the interface does not count even as a passing one, unlike the flat release
    // that starts the vibration.
    EXPECT_FALSE(shooter.randomEggVibrate);
}

// The gesture would fire in a running play, as it is straight up. Here the direction stays zero,
// so not even the aim is read.
TEST(PlayerControllerTest, NothingIsReadWhileThePlayIsNotRunning) {
    GamePlay play(gameplay_test::Unstarted());
    Egg* loaded = play.Loader().EggShoot();
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    EXPECT_EQ(play.Shooter().direction, engine::Vec2{});
    EXPECT_EQ(play.Loader().EggShoot(), loaded);
}

TEST(PlayerControllerTest, IsTheBoardsShooterOnlyWhileActive) {
    GamePlay play;
    PlayerController& shooter = play.Shooter();
    PlayerLoader& loader = play.Loader();
    // The board reads the shooter through ShooterLink's static calls, so the link must give the
    // same values as the shooter and loader themselves.
    ASSERT_EQ(ShooterLink::Current(), &shooter);
    EXPECT_EQ(ShooterLink::Speed(), shooter.Speed());
    EXPECT_EQ(ShooterLink::CurrentOrNextEgg(), loader.EggShoot());
    EXPECT_EQ(ShooterLink::ReadyNextEgg(), loader.EggShootReadyNext());
    EXPECT_FALSE(ShooterLink::FirstShoot());

    // After a throw the slingshot is empty until the next egg swings in: the board then reads
    // the next egg.
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    EXPECT_TRUE(ShooterLink::FirstShoot());
    ASSERT_EQ(loader.EggShoot(), nullptr);
    EXPECT_EQ(ShooterLink::CurrentOrNextEgg(), loader.EggShootNext());

    // With no current shooter the link answers with false and null instead of the last values:
    // FirstShoot was true just before. Activating the object again restores the link.
    shooter.Object().SetActive(false);
    EXPECT_EQ(ShooterLink::Current(), nullptr);
    EXPECT_FALSE(ShooterLink::FirstShoot());
    EXPECT_EQ(ShooterLink::CurrentOrNextEgg(), nullptr);
    shooter.Object().SetActive(true);
    EXPECT_EQ(ShooterLink::Current(), &shooter);
}

// The expected angle is 90 minus 90 times turn times seconds, held to 5..175.
struct KeyAimCase {
    const char* name;
    float turn;  // -1 left .. 1 right
    engine::AimSource source;
    double seconds;
    float degrees;  // the aim then, from the right, counter-clockwise
};

std::ostream& operator<<(std::ostream& out, const KeyAimCase& c) {
    return out << c.name;
}

class KeyAimTest : public ::testing::TestWithParam<KeyAimCase> {};

// From straight up, a held key swings the aim 90 degrees a second, and no further than a drag.
TEST_P(KeyAimTest, HeldTurnSwingsTheAimWithinTheWindowAndShowsTheLine) {
    GamePlay play;
    const KeyAimCase& c = GetParam();
    // A held turn stays in force for the following frames until HoldAim is called again.
    play.Harness().HoldAim(c.turn, c.source);
    play.StepSeconds(c.seconds);
    const engine::Vec2 expected = engine::Vec2::Rotate({1, 0}, c.degrees);
    EXPECT_NEAR(play.Shooter().direction.x, expected.x, 1e-3);
    EXPECT_NEAR(play.Shooter().direction.y, expected.y, 1e-3);
    EXPECT_TRUE(play.Shooter().ReadyShoot());
    EXPECT_FALSE(engine::Engine::Current().GetWorld().FindComponent<DrawLineSight>()->Balls.empty())
        << "the aim line shows as during a drag";
}

// Half a second turns 45 degrees, from 90 to 135 or 45. Three seconds would turn 270 degrees, so
// those cases stop at the window's edge. A half tilted stick turns at half speed and needs a full
// second for 45 degrees.
INSTANTIATE_TEST_SUITE_P(
    Turns, KeyAimTest,
    ::testing::Values(KeyAimCase{"left half a second", -1, engine::AimSource::Keys, 0.5, 135},
                      KeyAimCase{"right half a second", 1, engine::AimSource::Keys, 0.5, 45},
                      KeyAimCase{"right to the end", 1, engine::AimSource::Keys, 3, 5},
                      KeyAimCase{"left to the end", -1, engine::AimSource::Keys, 3, 175},
                      KeyAimCase{"stick half tilted", 0.5f, engine::AimSource::Stick, 1, 45}),
    PrintedCaseName());

TEST(PlayerControllerKeysTest, ConfirmFiresAlongTheAimAsAReleaseDoes) {
    GamePlay play;
    PlayerLoader& loader = play.Loader();
    Egg* loaded = loader.EggShoot();
    ASSERT_TRUE(loaded);
    // No touch or turn comes first, so this also covers the aim a shot takes when the player has
    // not aimed yet.
    play.Harness().Press(engine::InputAction::Confirm);
    play.Step();
    EXPECT_EQ(loader.EggShoot(), nullptr);
    EXPECT_TRUE(loaded->isShootUp);
    // The play must consume the press it used; otherwise the interface could act on the same
    // confirm.
    EXPECT_FALSE(engine::Input::ActionPressed(engine::InputAction::Confirm))
        << "the play took it, so no button is pressed with it";
    const engine::Vec2 velocity = loaded->mRigid->Velocity();
    EXPECT_NEAR(velocity.x, 0, 1e-2) << "without a turn first it fires straight up";
    EXPECT_NEAR(velocity.y, play.Shooter().Speed(), 1e-2);
    EXPECT_TRUE(play.Shooter().FirstShoot());

    // The next egg swings in: a confirm meanwhile fires nothing, as a release would.
    ASSERT_TRUE(play.Harness().StepUntil([&] { return loader.IsLoadingEgg(); }, 60));
    Egg* swinging = loader.EggShoot();
    play.Harness().Press(engine::InputAction::Confirm);
    play.Step();
    EXPECT_EQ(loader.EggShoot(), swinging);
    EXPECT_FALSE(swinging->isShootUp);

    ASSERT_TRUE(play.Harness().StepUntil([&] { return !loader.IsLoadingEgg(); }, 60));
    Egg* next = loader.EggShoot();
    play.Harness().HoldAim(1);
    play.StepSeconds(0.5);
    // The turn is let go before the confirm so that the aim stands still: 0.5 s to the right from
    // straight up leaves it at 45 degrees.
    play.Harness().HoldAim(0);
    play.Harness().Press(engine::InputAction::Confirm);
    play.Step();
    ASSERT_TRUE(next->isShootUp);
    // The velocity is normalized to compare the direction alone; its x should be cos 45, about
    // 0.707.
    EXPECT_NEAR(next->mRigid->Velocity().Normalized().x, engine::Vec2::Rotate({1, 0}, 45).x, 1e-2);
    EXPECT_TRUE(engine::Engine::Current().GetWorld().FindComponent<DrawLineSight>()->Balls.empty())
        << "the line goes with the shot";
}

// Keys are the interface's while the play is not running, or a popup covers it.
TEST(PlayerControllerKeysTest, KeysAreLeftToTheInterfaceWhenThePlayIsNotOnTop) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "under a popup" : "not started");
        GamePlayOptions options;
        options.start = started;
        GamePlay play(options);
        if (started) {
            // The popup is just a canvas with an image stretched over the whole screen; covering
            // the running play this way is enough to take the keys from it.
            engine::UiCanvas& canvas =
                engine::CreateCanvas(play.Harness().GetWorld(), "Popup", 1000, {1080, 1920}, 0);
            engine::UiRect& dim = engine::CreateUiObject(canvas.GetRect(), "Dim");
            dim.Stretch();
            dim.Object().AddComponent<engine::UiImage>();
        }
        Egg* loaded = play.Loader().EggShoot();
        play.Harness().HoldAim(1);
        play.Harness().Press(engine::InputAction::Confirm);
        play.Step(5);
        // Both the held turn and the first confirm must have gone unread: no aim is set and the
        // egg is still loaded.
        EXPECT_EQ(play.Shooter().direction, engine::Vec2{});
        EXPECT_EQ(play.Loader().EggShoot(), loaded);
        play.Harness().Press(engine::InputAction::Confirm);
        play.Step();
        // The press is still there after a step, so the interface can use it. In a running play on
        // top it would read false by now.
        EXPECT_TRUE(engine::Input::ActionPressed(engine::InputAction::Confirm));
    }
}

struct ScreenCase {
    int width, height, safeBottom;
    float sizeBubble;
    float shooterY;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.width << "x" << c.height << " bottom " << c.safeBottom;
}

class ShooterScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// The slingshot stands 1.84 above the bottom of the safe area; eggs grow on wider screens.
TEST_P(ShooterScreenTest, FitsTheScreen) {
    const ScreenCase c = GetParam();
    GamePlayOptions options;
    // The screen is set in the options because the play takes its layout from them when it is
    // built.
    options.screen.width = c.width;
    options.screen.height = c.height;
    options.screen.safeBottom = c.safeBottom;
    GamePlay play(options);
    EXPECT_NEAR(play.Shooter().sizeBubble, c.sizeBubble, 1e-4);
    EXPECT_NEAR(play.ShooterPosition().y, c.shooterY, 1e-4);
    EXPECT_NEAR(play.ShooterPosition().x, 0, 1e-5);
}

// At 1080x1920 the bottom edge is at -9.6, which puts the slingshot at -7.76. At 1080x2400 the
// view is 12 high to each side, and 66 px at 100 px a unit add 0.66, giving -9.5. At 1536x2048 a
// unit is 106.67 px, so 64 px add 0.6, giving -7.16, and the radius is 0.45 x 7.2 / 5.4 = 0.6.
INSTANTIATE_TEST_SUITE_P(
    Screens, ShooterScreenTest,
    ::testing::Values(ScreenCase{1080, 1920, 0, 0.45f, -9.6f + 1.84f},
                      // 66 px under the safe area: sx 1 is the smaller ratio.
                      ScreenCase{1080, 2400, 66, 0.45f, 0.66f - 12 + 1.84f},
                      // Wider than 9:16: radius x 7.2 / 5.4; sy 1.0667 is smaller.
                      ScreenCase{1536, 2048, 64, 0.6f, 0.6f - 9.6f + 1.84f}),
    PrintedCaseName());

}  // namespace
