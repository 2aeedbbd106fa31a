/*
 * Checks how SdlBackend turns SDL mouse, touch, key and gamepad events into the state that Input
 * offers the game. A test pushes hand-made events into SDL's queue, calls Frame to have the back
 * end pump them and Input start a new frame, and then asks Input what it sees. Presses last for
 * one frame, while the aim axis keeps its value until a release or another stick event changes it.
 * Input and the queue are shared by the whole process, so the fixture empties both before a test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/backend/SdlBackend.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::SdlBackend;
using engine::TouchPhase;
using engine::Vec2;

// Events pushed into SDL's queue come back through PumpEvents like real ones.
class SdlBackendInputTest : public testing::Test {
  protected:
    void SetUp() override {
        // The backend member is built before SetUp runs, so this also drops events its
        // construction may have queued.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                       Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    static void Motion(int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }

    // x and y are fractions of the window from 0 to 1, measured from the top left. The default
    // touch device must not be SDL_MOUSE_TOUCHID, which marks a finger event that SDL made from
    // the mouse.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 3) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // The pump has to come first: BeginFrame turns what it gathered into the frame that the
    // queries read.
    void Frame() {
        EXPECT_TRUE(backend.PumpEvents());
        Input::BeginFrame();
    }

    SdlBackend backend{SdlBackend::Mode::Offscreen, 90, 160};
};

// SDL counts y downwards and Input upwards in the 160 high window, so 20 becomes 160 - 20 = 140,
// 40 becomes 120 and 45 becomes 115. The release updates the position by itself, with no motion
// event before it.
TEST_F(SdlBackendInputTest, LeftMouseDragIsTheFirstTouchWithBottomLeftOrigin) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 140));
    EXPECT_TRUE(Input::GetMouseButtonDown());

    Motion(30, 40);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 120));

    Button(SDL_MOUSEBUTTONUP, 35, 45);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::MousePosition(), Vec2(35, 115));
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

// Four events that must start no touch: a move with no button held, the right button, a mouse copy
// of a touch and a touch copy of the mouse. Taking the copies would count one press twice.
TEST_F(SdlBackendInputTest, IgnoresHoverOtherButtonsAndSyntheticCopies) {
    Motion(5, 5);
    Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Nothing is held, so a later move or release reports nothing either.
    Motion(20, 20);
    Button(SDL_MOUSEBUTTONUP, 20, 20);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp());
}

// Fractions scale by 90 and 160, then y is turned over: (0.5, 0.25) gives 45 and 160 - 40 = 120,
// (0.1, 0.9) gives 9 and 160 - 144 = 16. Ids are handed out from 0, whatever SDL's own finger ids
// are.
TEST_F(SdlBackendInputTest, FingersGetSmallIdsAndScreenPositions) {
    Finger(SDL_FINGERDOWN, 1234, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(45, 120));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 9, 1e-3);
    EXPECT_NEAR(Input::GetTouch(1).position.y, 16, 1e-3);

    Finger(SDL_FINGERUP, 1234, 0.5f, 0.25f);
    // The first frame reports the lift as Ended and the second drops that touch, which leaves id 0
    // free.
    Frame();
    Frame();
    // The freed id goes to the next finger; the other finger keeps its own.
    Finger(SDL_FINGERDOWN, 5, 0.0f, 1.0f);
    Finger(SDL_FINGERMOTION, 77, 0.2f, 0.5f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Index and fingerId part here: the older finger is now first in the list but keeps id 1, and
    // the new one comes second with id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 18, 1e-3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(0, 0));
}

TEST_F(SdlBackendInputTest, EscapeAndDeviceBackKeysAreTheBackAction) {
    struct Case {
        SDL_Keycode key;
        bool repeat;
        bool back;
    };
    // The rows run in turn on one Input, so the repeated Escape also shows that the back press of
    // the row before did not last.
    for (const Case& c : {Case{SDLK_ESCAPE, false, true}, Case{SDLK_AC_BACK, false, true},
                          Case{SDLK_ESCAPE, true, false}, Case{SDLK_SPACE, false, false}}) {
        SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " repeat " << c.repeat);
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.key;
        event.key.repeat = c.repeat;
        Push(event);
        Frame();
        EXPECT_EQ(Input::BackPressed(), c.back);
    }
}

// What a key or gamepad event leaves in Input for the next frame: an action, or none.
struct ControlCase {
    const char* name;
    SDL_Event event;
    std::optional<engine::InputAction> action;
    bool back = false;
};

SDL_Event Key(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

SDL_Event PadButton(Uint8 button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = button;
    return event;
}

class SdlControlsTest : public SdlBackendInputTest,
                        public testing::WithParamInterface<ControlCase> {};

TEST_P(SdlControlsTest, KeyOrButtonBecomesItsAction) {
    Push(GetParam().event);
    Frame();
    const std::optional<engine::InputAction> action = GetParam().action;
    EXPECT_EQ(Input::AnyActionPressed(), action.has_value());
    if (action) {
        EXPECT_TRUE(Input::ActionPressed(*action));
    }
    EXPECT_EQ(Input::BackPressed(), GetParam().back);
}

using engine::InputAction;
// Arrows act again on key repeat but Enter does not, so holding it confirms once. Alt+Enter is
// left to the full screen switch, and pad B sets back without an action.
INSTANTIATE_TEST_SUITE_P(
    Controls, SdlControlsTest,
    testing::Values(
        ControlCase{"ArrowUp", Key(SDLK_UP), InputAction::Up},
        ControlCase{"ArrowDownRepeats", Key(SDLK_DOWN, true), InputAction::Down},
        ControlCase{"ArrowLeft", Key(SDLK_LEFT), InputAction::Left},
        ControlCase{"ArrowRight", Key(SDLK_RIGHT), InputAction::Right},
        ControlCase{"Space", Key(SDLK_SPACE), InputAction::Confirm},
        ControlCase{"Enter", Key(SDLK_RETURN), InputAction::Confirm},
        ControlCase{"KeypadEnter", Key(SDLK_KP_ENTER), InputAction::Confirm},
        ControlCase{"HeldEnterDoesNotRepeat", Key(SDLK_RETURN, true), std::nullopt},
        ControlCase{"AltEnterIsFullScreen", Key(SDLK_RETURN, false, KMOD_LALT), std::nullopt},
        ControlCase{"OtherKey", Key(SDLK_a), std::nullopt},
        ControlCase{"PadA", PadButton(SDL_CONTROLLER_BUTTON_A), InputAction::Confirm},
        ControlCase{"PadB", PadButton(SDL_CONTROLLER_BUTTON_B), std::nullopt, true},
        ControlCase{"DpadUp", PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP), InputAction::Up},
        ControlCase{"DpadDown", PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), InputAction::Down},
        ControlCase{"DpadLeft", PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), InputAction::Left},
        ControlCase{"DpadRight", PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), InputAction::Right}),
    [](const testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

// Opposite directions cancel: left gives -1, the pad's right brings it to 0, letting go of left
// leaves 1, and letting go of the pad gives 0.
TEST_F(SdlBackendInputTest, HeldArrowsOrDpadTurnTheAimUntilLetGo) {
    Push(Key(SDLK_LEFT));
    Frame();
    EXPECT_EQ(Input::AimAxis(), -1);
    Push(PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    Frame();
    EXPECT_EQ(Input::AimAxis(), 0) << "both ways at once turn nowhere";
    SDL_Event up = Key(SDLK_LEFT);
    up.type = SDL_KEYUP;
    Push(up);
    Frame();
    EXPECT_EQ(Input::AimAxis(), 1);
    SDL_Event padUp = PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    padUp.type = SDL_CONTROLLERBUTTONUP;
    Push(padUp);
    Frame();
    EXPECT_EQ(Input::AimAxis(), 0);
}

TEST_F(SdlBackendInputTest, StickTurnsTheAimBeyondItsRestingWobble) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        float aimAtLeast;
        float aimAtMost;
    };
    // Rows build on each other, since an axis keeps its last value. 4000 of 32767, about 0.12,
    // counts as rest; 20000, about 0.61, must land between 0.3 and 0.7. The last row pushes the
    // vertical axis fully over and expects the same range, as only the horizontal value still held
    // from the row before may turn the aim.
    for (const Case& c : {Case{SDL_CONTROLLER_AXIS_LEFTX, 4000, 0, 0},
                          Case{SDL_CONTROLLER_AXIS_LEFTX, -32768, -1, -1},
                          Case{SDL_CONTROLLER_AXIS_LEFTX, 32767, 1, 1},
                          Case{SDL_CONTROLLER_AXIS_LEFTX, 20000, 0.3f, 0.7f},
                          Case{SDL_CONTROLLER_AXIS_LEFTY, 32767, 0.3f, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << "axis " << int(c.axis) << " at " << c.value);
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = c.axis;
        event.caxis.value = c.value;
        Push(event);
        Frame();
        EXPECT_GE(Input::AimAxis(), c.aimAtLeast);
        EXPECT_LE(Input::AimAxis(), c.aimAtMost);
    }
}

TEST_F(SdlBackendInputTest, QuitOrWindowCloseEndsTheLoop) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const SDL_Event& event : {close, quit}) {
        // An ended back end stays ended, as the second false shows, so each event needs a new one.
        SdlBackend fresh(SdlBackend::Mode::Offscreen, 90, 160);
        EXPECT_TRUE(fresh.PumpEvents());
        Push(event);
        EXPECT_FALSE(fresh.PumpEvents());
        EXPECT_FALSE(fresh.PumpEvents());
    }
}

}  // namespace
