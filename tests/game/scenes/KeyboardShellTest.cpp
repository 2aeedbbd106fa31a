// The whole way from the home screen into a game and back, with keys alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Egg.h"
#include "game/flow/ShellTestSupport.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

namespace {

using namespace shell_test;
using engine::InputAction;

// Holds one shell for the whole journey and drives it by input actions, reading the interface's
// focus after each one.
class KeyboardShellTest : public ::testing::Test {
  protected:
    // The name of the focused button after the action's frame.
    std::string Press(InputAction action, int frames = 1) {
        shell.Harness().Press(action);
        shell.Step(frames);
        // Read only after the frames have run; with nothing focused the result is "none", so a
        // comparison fails with a readable name.
        const engine::UiButton* focused = engine::UiSystem::Current()->Focus().Focused();
        return focused ? focused->Object().Name() : "none";
    }

    Shell shell;
};

TEST_F(KeyboardShellTest, HomeToAShotAndBackWithKeysAlone) {
    shell.StartAtHome();
    shell.Step(60);
    ASSERT_EQ(Press(InputAction::Down), "BtnEndless");
    // The extra frames give the mode popup time to open before the next key.
    Press(InputAction::Confirm, 45);
    EXPECT_EQ(Press(InputAction::Down), "BtnMedium") << "the mode popup's buttons";
    ASSERT_EQ(Press(InputAction::Up), "BtnEasy");
    Press(InputAction::Confirm);
    EXPECT_EQ(PrefData::LevelMode(), 1);
    // Waits at most 240 frames but goes on as soon as play begins.
    ASSERT_TRUE(shell.Harness().StepUntil([] { return GameManager::IsPlaying(); }, 240));
    ASSERT_EQ(shell.ActiveScene(), kGamePlay);

    PlayerController* shooter = PlayerController::Instance();
    ASSERT_NE(shooter, nullptr);
    // Kept from before the shot, so the later check is on the very egg that was loaded.
    Egg* loaded = shooter->mPlayerLoader->EggShoot();
    ASSERT_NE(loaded, nullptr);
    shell.Harness().HoldAim(1);
    shell.Step(20);
    // Aim is released before firing, so Confirm shoots in the direction reached during the 20 held
    // frames.
    shell.Harness().HoldAim(0);
    Press(InputAction::Confirm);
    EXPECT_TRUE(loaded->isShootUp) << "Enter fired";
    EXPECT_GT(shooter->direction.x, 0.2f) << "aimed to the right first";

    shell.Harness().PressBack();
    shell.Step(30);
    ASSERT_TRUE(GameManager::IsState(GameState::Pausing));
    std::string focused = Press(InputAction::Down);
    // Steps down until BtnHome has focus, so the order of the pause buttons does not matter; the
    // limit of eight more presses keeps a missing button from looping forever.
    for (int i = 0; i < 8 && focused != "BtnHome"; ++i) focused = Press(InputAction::Down);
    ASSERT_EQ(focused, "BtnHome");
    Press(InputAction::Confirm);
    EXPECT_TRUE(shell.StepUntilScene(kHome));
}

}  // namespace
