// A game played from the keyboard: the back key pauses, the arrows walk the popup's buttons
// and never the screen under it, Enter presses the one in focus.
#include <gtest/gtest.h>

#include <string>

#include "EndOfPlayTestSupport.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/PausePopup.h"
#include "game/ui/QuestionPopup.h"

namespace {

using endofplay_test::Showing;
using engine::InputAction;
using gameplay_test::GamePlay;

// Starts with half a second of play, so the game is already running when the first key arrives.
class KeyboardPlayTest : public ::testing::Test {
  protected:
    KeyboardPlayTest() { play.StepSeconds(0.5); }

    // Returns whatever holds the focus after the step, or null when nothing does, so callers must
    // allow for null.
    engine::UiButton* Press(InputAction action) {
        play.Harness().Press(action);
        play.Step();
        return engine::UiSystem::Current()->Focus().Focused();
    }

    // Climbs the parents from the button and compares object addresses. A null button gives false,
    // so lost focus counts as being outside the panel.
    static bool Inside(const engine::UiButton* button, const engine::Component& panel) {
        for (const engine::SceneObject* o = button ? &button->Object() : nullptr; o;
             o = o->Parent())
            if (o == &panel.Object()) return true;
        return false;
    }

    GamePlay play;
};

TEST_F(KeyboardPlayTest, ArrowsWalkOnlyTheTopPopupAndEnterPressesTheFocusedButton) {
    play.Harness().PressBack();
    play.Step();
    PausePopup* pause = Showing<PausePopup>();
    ASSERT_NE(pause, nullptr);

    engine::UiButton* focused = Press(InputAction::Up);
    // The limit of eight moves keeps a focus ring without BtnReplay from looping forever; the two
    // asserts after the loop tell lost focus from a button never reached.
    for (int i = 0; i < 8 && focused && focused->Object().Name() != "BtnReplay"; ++i) {
        ASSERT_TRUE(Inside(focused, *pause)) << focused->Object().Name() << " is not the popup's";
        focused = Press(InputAction::Down);
    }
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->Object().Name(), "BtnReplay");
    Press(InputAction::Confirm);
    QuestionPopup* question = Showing<QuestionPopup>();
    ASSERT_NE(question, nullptr) << "Replay asks first";

    // The pause popup still exists beneath the question, so each arrow has to land inside the
    // question and not on the popup it came from.
    for (InputAction action : {InputAction::Left, InputAction::Right, InputAction::Down}) {
        focused = Press(action);
        EXPECT_TRUE(Inside(focused, *question))
            << (focused ? focused->Object().Name() : "nothing") << " is not the question's";
    }
    EXPECT_TRUE(GameManager::IsState(GameState::Pausing));
}

}  // namespace
