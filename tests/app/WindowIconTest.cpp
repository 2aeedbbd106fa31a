// The window carries the game's icon, from its assets.
#include "app/WindowIcon.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/SdlBackend.h"
#include "engine/device/Device.h"
#include "engine/testing/Harness.h"

namespace {

// The icon's corners are clear and its middle, the egg in the slingshot, is not.
TEST(WindowIconTest, ShippedIconIsTheGamesPicture) {
    const auto icon = app::LoadWindowIcon(engine::Device().assetPath);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 128);
    EXPECT_EQ(icon->height, 128);
    engine::Image picture = *icon;
    EXPECT_EQ(picture.At(0, 0)[3], 0);
    EXPECT_EQ(picture.At(127, 0)[3], 0);
    EXPECT_EQ(picture.At(64, 64)[3], 255);
}

TEST(WindowIconTest, FolderWithoutAPictureGivesNoneAndSaysSo) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "no-icon";
    std::filesystem::create_directories(folder / "icon");
    std::ofstream(folder / app::kWindowIconFile) << "not a picture";
    engine::testing::LogCapture log;
    EXPECT_FALSE(app::LoadWindowIcon(folder));
    EXPECT_FALSE(app::LoadWindowIcon(folder / "missing"));
    EXPECT_EQ(log.Count("[WindowIcon]"), 2);
}

// On SDL's offscreen video driver a window exists without a display, so it can take an icon;
// an offscreen picture has no window to carry one.
TEST(WindowIconTest, WindowTakesTheIcon) {
    const auto icon = app::LoadWindowIcon(engine::Device().assetPath);
    ASSERT_TRUE(icon);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    {
        engine::SdlBackend window(engine::SdlBackend::Mode::Window, 90, 160);
        EXPECT_TRUE(window.SetWindowIcon(*icon));
        EXPECT_FALSE(window.SetWindowIcon(engine::Image{}));
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    engine::SdlBackend offscreen(engine::SdlBackend::Mode::Offscreen, 90, 160);
    EXPECT_FALSE(offscreen.SetWindowIcon(*icon));
}

}  // namespace
