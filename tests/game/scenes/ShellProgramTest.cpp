// The real program, drawn offscreen: a plain launch shows the home screen after the splash; the
// options that start a game go straight to play.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/RunProgram.h"

namespace {

struct PlayButtonPixels {
    int green = 0;  // the endless button
    int blue = 0;   // the time-trail button
    int total = 0;
};

// Counts the two play buttons' colours in the middle band of a screenshot.
PlayButtonPixels CountPlayButtons(const std::string& file) {
    PlayButtonPixels counts;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return counts;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int y = image->h * 2 / 5; y < image->h * 3 / 4; ++y)
        for (int x = 0; x < image->w; ++x, ++counts.total) {
            const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
            if (p[1] > 150 && p[1] - p[0] > 50 && p[1] - p[2] > 50) ++counts.green;
            if (p[2] > 180 && p[2] - p[0] > 90 && p[2] - p[1] > 20) ++counts.blue;
        }
    SDL_FreeSurface(image);
    return counts;
}

PlayButtonPixels Screenshot(const std::string& options, const program_test::DataDir& data) {
    std::filesystem::create_directories(data.path);
    const std::string shot = (data.path / "shot.png").string();
    const program_test::Run run =
        program_test::RunEggsling("--offscreen --frames 150 --size 540x960 --seed 3 --screenshot " +
                                  shot + " " + options + " " + data.Option());
    EXPECT_EQ(run.exitCode, 0);
    return CountPlayButtons(shot);
}

TEST(ShellProgramTest, PlainLaunchEndsOnTheHomeScreen) {
    const program_test::DataDir data("shell-home");
    const PlayButtonPixels home = Screenshot("", data);
    // A first launch asks for the privacy policy over the home screen, whose green accept
    // button covers the middle band with the endless button.
    EXPECT_GT(home.green, home.total / 30) << home.green << " of " << home.total;
}

TEST(ShellProgramTest, ModeOptionGoesStraightToTheGame) {
    const program_test::DataDir data("shell-game");
    const PlayButtonPixels game = Screenshot("--mode endless --level 1", data);
    EXPECT_LT(game.green, game.total / 100) << game.green << " of " << game.total;
    EXPECT_LT(game.blue, game.total / 100) << game.blue << " of " << game.total;
}

}  // namespace
