// What a desktop player expects of the window: closing it pauses the game (which saves) before
// the loop ends, and F11 or Alt+Enter switch full screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/device/AppLifecycle.h"
#include "engine/engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

using engine::AppEvent;
using engine::AppLifecycle;
using engine::SdlBackend;

// SDL copies the event into its queue, so the address of the parameter is enough. A failed ASSERT
// here leaves only this helper, not the calling test.
void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event WindowClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

struct CloseCase {
    const char* name;
    std::vector<SDL_Event> events;
};

std::ostream& operator<<(std::ostream& out, const CloseCase& c) {
    return out << c.name;
}

// Hears what the back end tells the game about leaving the screen.
class LifecycleListening : public testing::Test {
  protected:
    void SetUp() override {
        // SDL's queue and AppLifecycle's state outlive a test, so leftovers are dropped before the
        // listener joins and could hear of them.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        AppLifecycle::Reset();
        listener = AppLifecycle::AddListener([this](AppEvent event) { heard.push_back(event); });
    }
    // The listener captures this, so it has to go before the fixture does.
    void TearDown() override { AppLifecycle::RemoveListener(listener); }

    int listener = 0;
    std::vector<AppEvent> heard;
};

class SdlBackendCloseTest : public LifecycleListening,
                            public testing::WithParamInterface<CloseCase> {};

// The first pump shows that the loop runs before anything is pushed. One Paused must then reach
// the listener with no call to Deliver from the test, and neither the second pump nor a Quit that
// follows the close may add another.
TEST_P(SdlBackendCloseTest, PausesTheGameOnceBeforeTheLoopEnds) {
    SdlBackend backend(SdlBackend::Mode::Offscreen, 90, 160);
    ASSERT_TRUE(backend.PumpEvents());
    for (const SDL_Event& event : GetParam().events) Push(event);
    EXPECT_FALSE(backend.PumpEvents());
    EXPECT_FALSE(backend.PumpEvents());
    EXPECT_EQ(heard, std::vector<AppEvent>{AppEvent::Paused});
}

INSTANTIATE_TEST_SUITE_P(Events, SdlBackendCloseTest,
                         testing::Values(CloseCase{"WindowClose", {WindowClose()}},
                                         CloseCase{"Quit", {Quit()}},
                                         CloseCase{"CloseThenQuit", {WindowClose(), Quit()}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlBackendCloseSaveTest, WhatTheLastFrameSetIsOnDiskWhenTheLoopEnds) {
    prefs_test::TempFolder folder;
    // The store is shared by the whole process: it moves to the temporary folder here and back to
    // memory at the end, after the engine has gone and before the folder does.
    engine::Prefs().Open(folder.Path());
    {
        engine::Engine engine(std::make_unique<SdlBackend>(SdlBackend::Mode::Offscreen, 90, 160));
        // Set between frames, as a listener of the frame's end might: only a save on closing
        // keeps it before the engine itself goes.
        engine.Step(1.0 / 60);
        engine::Prefs().SetInt("record", 7);
        // Drops what the constructor or the step may have queued, so that the close is what the
        // pump finds.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Push(WindowClose());
        EXPECT_FALSE(engine.GetBackend().PumpEvents());
        // A second store reads the folder afresh while the engine still lives, so 7 must be on the
        // disk already; -1 would mean that it was not written.
        EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("record", -1), 7);
    }
    engine::Prefs().OpenInMemory();
}

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    Uint16 mod;
    bool repeat;
    bool toggles;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

class SdlBackendFullScreenTest : public testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override {
        // Mode::Window needs a video driver, and the offscreen one serves without a display.
        // TearDown drops the override so that it does not reach other tests.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }

    static void Press(const KeyCase& c) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.key;
        event.key.keysym.mod = c.mod;
        event.key.repeat = c.repeat ? 1 : 0;
        Push(event);
    }
};

// The second press must undo the first, so a key that toggles goes windowed, full, windowed, and
// any other stays windowed throughout. The pumps returning true show that the key does not end the
// loop.
TEST_P(SdlBackendFullScreenTest, KeySwitchesFullScreenOnAndOff) {
    const KeyCase& c = GetParam();
    SdlBackend backend(SdlBackend::Mode::Window, 90, 160);
    ASSERT_FALSE(backend.IsFullScreen());
    Press(c);
    ASSERT_TRUE(backend.PumpEvents());
    EXPECT_EQ(backend.IsFullScreen(), c.toggles);
    Press(c);
    ASSERT_TRUE(backend.PumpEvents());
    EXPECT_FALSE(backend.IsFullScreen());
}

// Enter needs either Alt key: alone or with Ctrl it does nothing. A repeat is ignored, since a
// held F11 would otherwise flip the window back and forth.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlBackendFullScreenTest,
    testing::Values(KeyCase{"F11", SDLK_F11, KMOD_NONE, false, true},
                    KeyCase{"LeftAltEnter", SDLK_RETURN, KMOD_LALT, false, true},
                    KeyCase{"RightAltKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, false, true},
                    KeyCase{"EnterAlone", SDLK_RETURN, KMOD_NONE, false, false},
                    KeyCase{"CtrlEnter", SDLK_RETURN, KMOD_LCTRL, false, false},
                    KeyCase{"HeldF11Repeats", SDLK_F11, KMOD_NONE, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

struct AwayCase {
    const char* name;
    std::vector<Uint8> windowEvents;
    std::vector<AppEvent> heard;
};

std::ostream& operator<<(std::ostream& out, const AwayCase& c) {
    return out << c.name;
}

class SdlBackendAwayTest : public LifecycleListening,
                           public testing::WithParamInterface<AwayCase> {};

// A minimised or hidden window is the desktop's background; the game hears of each move there
// and back once, however many of the window's events it takes.
TEST_P(SdlBackendAwayTest, GameHearsEachMoveToTheBackgroundAndBackOnce) {
    SdlBackend backend(SdlBackend::Mode::Offscreen, 90, 160);
    for (Uint8 what : GetParam().windowEvents) Push(WindowEvent(what));
    ASSERT_TRUE(backend.PumpEvents());
    // Passes on what AppLifecycle may still hold, so that the comparison sees it.
    AppLifecycle::Deliver();
    EXPECT_EQ(heard, GetParam().heard);
}

// The second case takes four window events for two moves, and expects one Paused and one Resumed.
// In the third the window was never away, so RESTORED alone must not count as a return.
INSTANTIATE_TEST_SUITE_P(
    WindowEvents, SdlBackendAwayTest,
    testing::Values(AwayCase{"HiddenThenShown",
                             {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                             {AppEvent::Paused, AppEvent::Resumed}},
                    AwayCase{"MinimisedAndHiddenThenRestoredAndShown",
                             {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                              SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED},
                             {AppEvent::Paused, AppEvent::Resumed}},
                    AwayCase{"RestoredFromMaximised",
                             {SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED},
                             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What --fullscreen asks for at the start; asking twice changes nothing.
TEST_F(SdlBackendFullScreenTest, AWindowIsPutInFullScreenAndTakenOut) {
    SdlBackend backend(SdlBackend::Mode::Window, 90, 160);
    // SetFullScreen sets a state, unlike the keys, which switch it: if it toggled, the second true
    // would put the window back.
    backend.SetFullScreen(true);
    EXPECT_TRUE(backend.IsFullScreen());
    backend.SetFullScreen(true);
    EXPECT_TRUE(backend.IsFullScreen());
    backend.SetFullScreen(false);
    EXPECT_FALSE(backend.IsFullScreen());
}

// With no full screen in this mode, F11 must neither change the state nor end the loop.
TEST(SdlBackendOffscreenTest, HasNoFullScreenToSwitch) {
    SdlBackend backend(SdlBackend::Mode::Offscreen, 90, 160);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    Push(event);
    EXPECT_TRUE(backend.PumpEvents());
    EXPECT_FALSE(backend.IsFullScreen());
}

}  // namespace
