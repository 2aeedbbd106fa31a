/*
 * Opens SdlBackend windows under a video driver picked by SDL hint or environment variable, so the
 * results don't depend on the machine's display. A test picks the driver first, then builds the
 * backend, renders a draw list, and reads the picture back from a saved PNG or from the window's
 * own surface. The cases cover failing to open, capturing frames, mapping the pointer in a scaled
 * window, and matching the offscreen picture under a choice of renderers. The driver hint, the
 * environment, SDL's event queue and engine::Input are shared by the whole process, so the tests
 * reset or restore what they change.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/backend/BackendTestSupport.h"
#include "engine/backend/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

using namespace backend_test;
using engine::SdlBackend;

// Window mode against a chosen video driver, whatever display the machine has.
class SdlBackendWindowTest : public testing::Test {
  protected:
    // The hint outlives the test, so it is cleared here for the next one. Backends local to a test
    // body are already destroyed by this point.
    void TearDown() override { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }

    // Call this before building the backend, since SDL reads the hint when its video part starts.
    // Override priority makes it win over an SDL_VIDEODRIVER set in the environment.
    static void UseVideoDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
    }

    prefs_test::TempFolder folder;
};

// Sets or removes an environment variable for one scope.
class ScopedEnv {
  public:
    // The old value is copied into a string because setenv and unsetenv may invalidate the pointer
    // getenv returned. A null value removes the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is removed again rather than set to an
    // empty text.
    ~ScopedEnv() { old_ ? setenv(name_.c_str(), old_->c_str(), 1) : unsetenv(name_.c_str()); }
    // A copy would restore the variable a second time, at the end of another scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// Passes when the constructor throws a std::runtime_error whose message contains "window". Another
// type of exception is not caught here and fails the calling test.
void ExpectNoWindow() {
    try {
        SdlBackend backend(SdlBackend::Mode::Window, 90, 160);
        ADD_FAILURE() << "a window opened without a display";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("window"), std::string::npos) << error.what();
    }
}

TEST_F(SdlBackendWindowTest, UnknownVideoDriverThrowsAClearError) {
    UseVideoDriver("eggsling-no-such-display");
    ExpectNoWindow();
    // Nothing was left half started: offscreen still works afterwards.
    SdlBackend offscreen(SdlBackend::Mode::Offscreen, 90, 160);
    offscreen.Render({kBlue, {}});
    EXPECT_TRUE(offscreen.SaveScreenshot((folder.Path() / "after.png").string()));
}

TEST_F(SdlBackendWindowTest, NoDisplayThrowsRatherThanOpeningAnInvisibleWindow) {
    const ScopedEnv x11("DISPLAY", nullptr);
    // This names a socket that should not exist instead of removing the variable, because the
    // Wayland client library falls back to "wayland-0" when it is unset.
    const ScopedEnv wayland("WAYLAND_DISPLAY", "eggsling-no-wayland");
    // Without this variable, and with no hint set by the test, SDL goes through its own list of
    // drivers.
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ExpectNoWindow();
}

TEST_F(SdlBackendWindowTest, CapturedFramesHaveTheLogicalSize) {
    UseVideoDriver("offscreen");
    // Taller than any desktop, so the window is scaled down.
    SdlBackend backend(SdlBackend::Mode::Window, 900, 1600);
    engine::DrawList list{kBlue, {Quad({300, 400}, {200, 200}, engine::Color{1, 0, 0, 1})}};
    const std::string path = (folder.Path() / "window.png").string();

    backend.Render(list);
    // Created after the first Render, so that only errors logged from here on are counted.
    prefs_test::LogCapture log;
    // Capturing has not been turned on yet, so there is no frame to save: the call must return
    // false and log exactly one error.
    EXPECT_FALSE(backend.SaveScreenshot(path));
    EXPECT_EQ(log.Errors().size(), 1u);

    // Capturing is turned on before the frame is rendered again; the frame drawn earlier is not
    // the one saved.
    backend.SetCaptureFrames(true);
    backend.Render(list);
    ASSERT_TRUE(backend.SaveScreenshot(path));
    const Picture frame(path);
    ASSERT_TRUE(frame.Loaded());
    EXPECT_EQ(frame.Width(), 900);
    EXPECT_EQ(frame.Height(), 1600);
    EXPECT_TRUE(Near(frame.At(300, 400), kRedRgb));
    // The quad is centred on 300,400 and 200 wide and high, so it covers 200 to 400 across and 300
    // to 500 up. This point lies 10 inside its corner, and 300,520 lies 20 beyond its edge.
    EXPECT_TRUE(Near(frame.At(210, 310), kRedRgb));
    EXPECT_TRUE(Near(frame.At(300, 520), kBlueRgb));
    EXPECT_TRUE(Near(frame.At(800, 1500), kBlueRgb));

    // Turning capturing off refuses a screenshot again, even though a frame was captured before.
    backend.SetCaptureFrames(false);
    EXPECT_FALSE(backend.SaveScreenshot(path));
}

// The window the backend opened: the last one SDL knows.
SDL_Window* LastWindow() {
    SDL_Window* last = nullptr;
    // Ids that belong to no window give null and are passed over, so the highest live id below
    // 1000 remains. The result is null when there is none.
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) last = window;
    return last;
}

TEST_F(SdlBackendWindowTest, PointerPositionsInAScaledWindowAreScreenPixels) {
    UseVideoDriver("offscreen");
    SdlBackend backend(SdlBackend::Mode::Window, 900, 1600, "", engine::RendererChoice::Software);
    SDL_Window* window = LastWindow();
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    ASSERT_LT(width, 900) << "the window is not scaled down";
    engine::Input::Reset();
    // Opening the window may have queued events of its own; dropping them leaves the pushed press
    // as the one to be read.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Mouse events are in window pixels counted from the top left, so this is a quarter across and
    // a quarter down. In a window 450 wide it would be 112.
    press.button.x = width / 4;
    press.button.y = height / 4;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    EXPECT_TRUE(backend.PumpEvents());
    engine::Input::BeginFrame();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    // A quarter across and a quarter down, bottom-left origin; within a window pixel.
    const engine::Vec2 at = engine::Input::GetTouch(0).position;
    // Logical units per window pixel, the most that rounding to whole window pixels should cost. A
    // window 450 wide gives 2: the press at 112 maps to 224, within 2 of the expected 225.
    const float pixel = 900.0f / width;
    EXPECT_NEAR(at.x, 225, pixel);
    EXPECT_NEAR(at.y, 1200, pixel);
    engine::Input::Reset();
}

// The window's frame as RGBA, written where a Picture can read it.
Picture WindowFrame(SDL_Window* window, const std::string& path) {
    // This surface belongs to the window and must not be freed here. Only the converted copy is,
    // and SDL_FreeSurface accepts null when there is no copy.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    SDL_Surface* rgba =
        shown ? SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) IMG_SavePNG(rgba, path.c_str());
    SDL_FreeSurface(rgba);
    return Picture(path);
}

// The frames of a scene with a stretched opaque layer, blended, tinted, faded and turned sprites
// and a dot moving over them, so that later frames are drawn in parts and from kept copies.
class WindowScene {
  public:
    // The texture ids come from this backend, so each backend needs a scene of its own.
    explicit WindowScene(SdlBackend& backend)
        : layer_(backend.CreateTexture(Quarters()).id), ramps_(backend.CreateTexture(Ramps()).id) {}

    // Only the last quad depends on the frame: its centre moves from 20 to 30, 40 and 50 across.
    // The rest stays the same between frames, which is what gives the renderer something to keep.
    engine::DrawList Frame(int frame) const {
        using engine::Color;
        engine::DrawCommand turned = Quad({60, 40}, {20, 15}, Color::White(), ramps_);
        turned.rotation = 35;
        return {kBlue,
                {Quad({45, 60}, {90, 120}, Color::White(), layer_),
                 Quad({30, 30}, {32, 24}, Color::White(), ramps_),
                 Quad({60, 70}, {32, 24}, Color{1, 0.5f, 0.25f, 0.6f}, ramps_),
                 Quad({45, 110}, {70, 50}, Color::White(), ramps_), turned,
                 Quad({45, 140}, {80, 30}, Color{0.2f, 0.9f, 0.4f, 0.5f}),
                 Quad({20.0f + 10 * frame, 60}, {6, 50}, Color{1, 1, 1, 0.8f})}};
    }

  private:
    engine::TextureId layer_, ramps_;
};

constexpr int kSceneFrames = 4;

// The software renderer keeps textures and copies in the window's formats; what the window
// shows, and what a capture of it shows, is still what a screenshot drawn offscreen shows, pixel
// for pixel, blends, filters and turns included.
TEST_F(SdlBackendWindowTest, TheWindowShowsTheOffscreenPicture) {
    UseVideoDriver("offscreen");
    auto offscreenPath = [this](int frame) {
        return (folder.Path() / ("offscreen" + std::to_string(frame) + ".png")).string();
    };
    {
        // The reference pictures are written to disk in this block, so the offscreen backend is
        // gone before a window is opened.
        SdlBackend offscreen(SdlBackend::Mode::Offscreen, 90, 160);
        const WindowScene scene(offscreen);
        for (int frame = 0; frame < kSceneFrames; ++frame) {
            offscreen.Render(scene.Frame(frame));
            ASSERT_TRUE(offscreen.SaveScreenshot(offscreenPath(frame)));
        }
    }
    // The first pass reads the window's surface directly, the second goes through SaveScreenshot.
    // Both are held against the same reference files.
    for (const bool captured : {false, true}) {
        SCOPED_TRACE(captured ? "captured" : "shown");
        // The window has the same 90 by 160 size as the reference, without which a comparison
        // pixel for pixel would mean nothing.
        SdlBackend backend(SdlBackend::Mode::Window, 90, 160, "", engine::RendererChoice::Software);
        backend.SetCaptureFrames(captured);
        const WindowScene scene(backend);
        const std::string path = (folder.Path() / "window.png").string();
        for (int frame = 0; frame < kSceneFrames; ++frame) {
            backend.Render(scene.Frame(frame));
            if (captured) {
                ASSERT_TRUE(backend.SaveScreenshot(path));
            }
            const Picture window = captured ? Picture(path) : WindowFrame(LastWindow(), path);
            EXPECT_EQ(FirstDifference(window, Picture(offscreenPath(frame))), "")
                << "frame " << frame;
        }
    }
}

class SdlBackendRendererTest : public SdlBackendWindowTest,
                               public testing::WithParamInterface<engine::RendererChoice> {};

// Whatever draws the window, the frame is the same picture.
TEST_P(SdlBackendRendererTest, DrawsTheSameFrame) {
    UseVideoDriver("offscreen");
    SdlBackend backend(SdlBackend::Mode::Window, 90, 160, "", GetParam());
    // Only the software choice has a certain answer. What the others end up drawing with depends
    // on the machine, so it is not checked.
    if (GetParam() == engine::RendererChoice::Software) {
        EXPECT_FALSE(backend.DrawsOnGpu());
    }
    backend.SetCaptureFrames(true);
    backend.Render({kBlue, {Quad({30, 40}, {20, 20}, engine::Color{1, 0, 0, 1})}});
    const std::string path = (folder.Path() / "frame.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(path));
    const Picture frame(path);
    ASSERT_TRUE(frame.Loaded());
    EXPECT_TRUE(Near(frame.At(30, 40), kRedRgb));
    EXPECT_TRUE(Near(frame.At(70, 140), kBlueRgb));
}

INSTANTIATE_TEST_SUITE_P(Choices, SdlBackendRendererTest,
                         testing::Values(engine::RendererChoice::Auto, engine::RendererChoice::Gpu,
                                         engine::RendererChoice::Software),
                         [](const auto& info) {
                             // The returned text becomes part of the test's name, so it must be
                             // unique and made of letters, digits or underscores.
                             switch (info.param) {
                                 case engine::RendererChoice::Gpu:
                                     return std::string("Gpu");
                                 case engine::RendererChoice::Software:
                                     return std::string("Software");
                                 default:
                                     return std::string("Auto");
                             }
                         });

}  // namespace
