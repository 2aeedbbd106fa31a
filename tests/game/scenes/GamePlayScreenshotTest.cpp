// The play screen as a player sees it, drawn offscreen by the real program.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "game/scenes/RunProgram.h"

namespace {

// Shell colours of the easy board (red, orange, yellow) are strongly warm; the dusk sky behind
// the grid never is.
bool WarmShell(const Uint8* p) {
    return p[0] > 150 && p[0] - p[2] > 120;
}

TEST(GamePlayScreenshotTest, GridAreaShowsEggs) {
    const program_test::DataDir data("screenshot");
    const std::string shot = (data.path / "play.png").string();
    std::filesystem::create_directories(data.path);
    // Four seconds in: the grid has slid down into view.
    const program_test::Run run = program_test::RunEggsling(
        "--offscreen --mode endless --frames 240 --size 540x960 --seed 5 --screenshot " + shot +
        " " + data.Option());
    ASSERT_EQ(run.exitCode, 0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);

    // Below the score bar, down to the middle of the screen.
    int warm = 0, total = 0;
    for (int y = image->h / 8; y < image->h / 2; ++y)
        for (int x = 0; x < image->w; ++x, ++total)
            if (WarmShell(static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4))
                ++warm;
    // The band above the game-over line is still empty sky: eggs are where the grid is.
    int warmBelow = 0;
    for (int y = image->h * 5 / 8; y < image->h * 6 / 8; ++y)
        for (int x = 0; x < image->w; ++x)
            if (WarmShell(static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4))
                ++warmBelow;
    SDL_FreeSurface(image);
    EXPECT_GT(warm, total / 8) << warm << " of " << total;
    EXPECT_LT(warmBelow, total / 50);
}

}  // namespace
