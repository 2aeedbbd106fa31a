/*
 * Checks that engine::TurnPicture turns a sprite exactly as SDL's software renderer does. Each
 * case is drawn into two frames that start out identical: one through SDL_RenderCopyExF, the other
 * by turning the texels into a separate texture and letting SDL blend that unturned. The frames
 * must then agree in all 32 bits of each pixel. Named cases cover chosen edge conditions, a seeded
 * sweep covers random ones, and right angles are tested only for being recognised.
 */
#include "engine/backend/TurnedPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/SoftwareFrame.h"

namespace {

using backend_test::FirstDifference;
using backend_test::RandomTexels;
using backend_test::SoftwareFrame;
using engine::PixelGrid;
using engine::TurnedBox;

constexpr int kFrameSize = 120;

// The width and height are in texels, while the target is in frame pixels and may have fractions.
// Its size must cut down to the texel size, as 17.4 by 23.9 does to 17 by 23, because the sprite
// is turned here without being scaled.
struct TurnCase {
    const char* name;
    int width;
    int height;
    SDL_FRect target;
    float degrees;
    int flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};
    std::optional<SDL_Rect> clip;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

// Applied to the texture that is finally blended into the frame. For the sprite turned here that
// is the turned texture, so the tint and fade take effect once, after turning.
void Prepare(SDL_Texture* texture, const TurnCase& c) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
}

void DrawnBySdl(const SoftwareFrame& frame, const TurnCase& c) {
    Prepare(frame.Texture(), c);
    // The null centre makes SDL turn about the middle of the target, the same point
    // DrawnTurnedHere works out for itself.
    SDL_RenderCopyExF(frame.Renderer(), frame.Texture(), nullptr, &c.target, c.degrees, nullptr,
                      static_cast<SDL_RendererFlip>(c.flip));
    // SDL may queue drawing commands. The frame's pixels are read straight from the surface, so
    // the queue has to be carried out first.
    SDL_RenderFlush(frame.Renderer());
}

// Fills in the pixels and pitch and leaves the grid's size alone. SDL gives the pitch in bytes,
// and the grid counts it in pixels of four bytes. The function returns void because ASSERT_EQ
// needs that, and a failure leaves only this function.
void Lock(SDL_Texture* texture, PixelGrid& grid) {
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
    grid.pixels = static_cast<uint32_t*>(pixels);
    grid.pitch = pitch / 4;
}

// Turned here into a picture of its own, then blended by SDL unturned.
void DrawnTurnedHere(const SoftwareFrame& frame, const TurnCase& c) {
    const double centerX = c.target.w / 2.0f, centerY = c.target.h / 2.0f;
    // The box is placed relative to the target's top left corner, so its x and y are added to the
    // target's position below.
    const TurnedBox box = engine::TurnedBounds(c.width, c.height, c.degrees, centerX, centerY);
    // Larger than needed, as a kept picture usually is.
    SDL_Texture* turned = frame.NewTexture(box.width + 3, box.height + 2);
    // The grid to be filled has the box's size, not the larger texture's. The pitch from Lock
    // steps over the spare columns.
    PixelGrid from{nullptr, c.width, c.height, 0}, to{nullptr, box.width, box.height, 0};
    Lock(frame.Texture(), from);
    Lock(turned, to);
    engine::TurnPicture(from, c.degrees, c.flip & SDL_FLIP_HORIZONTAL, c.flip & SDL_FLIP_VERTICAL,
                        centerX, centerY, box, to);
    // Unlocking hands the written texels to SDL, so it has to come before the copy.
    SDL_UnlockTexture(turned);
    SDL_UnlockTexture(frame.Texture());
    Prepare(turned, c);
    // Leaves out the spare columns and rows, which were never written. Being the same size as the
    // destination, it is also copied without scaling.
    const SDL_Rect part{0, 0, box.width, box.height};
    // The cast cuts towards zero: a target at -11.6 starts from -11, not -12.
    const SDL_Rect at{static_cast<int>(c.target.x) + box.x, static_cast<int>(c.target.y) + box.y,
                      box.width, box.height};
    SDL_RenderCopy(frame.Renderer(), turned, &part, &at);
    SDL_RenderFlush(frame.Renderer());
}

// Where the sprite turned here and by SDL first differ, or empty when every pixel is the same.
std::string Difference(const TurnCase& c, uint32_t seed) {
    const std::vector<uint32_t> texels = RandomTexels(c.width, c.height, seed);
    // Both frames get the same texels and the same seeded background, so a difference can come
    // only from how the sprite was drawn.
    SoftwareFrame sdl(kFrameSize, c.width, c.height, texels),
        here(kFrameSize, c.width, c.height, texels);
    for (const SoftwareFrame* frame : {&sdl, &here})
        if (c.clip) SDL_RenderSetClipRect(frame->Renderer(), &*c.clip);
    DrawnBySdl(sdl, c);
    DrawnTurnedHere(here, c);
    return FirstDifference(here, sdl);
}

class TurnedPictureTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnedPictureTest, LooksAsSdlTurnsIt) {
    EXPECT_EQ(Difference(GetParam(), 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, TurnedPictureTest,
    testing::Values(
        TurnCase{"TurnedAQuarterOfTheWay", 17, 23, {30.25f, 40.5f, 17.4f, 23.9f}, 23.5f},
        TurnCase{"TurnedBack", 31, 15, {50, 20, 31, 15}, -67.2f},
        TurnCase{"MoreThanOnceRound", 12, 30, {40.7f, 60.2f, 12.5f, 30.5f}, 401.3f},
        TurnCase{"NearlyARightAngle", 20, 11, {60, 60, 20, 11}, 89.99f},
        TurnCase{"FlippedAcross", 16, 21, {20, 30, 16, 21}, 12, SDL_FLIP_HORIZONTAL},
        TurnCase{"FlippedDown", 16, 21, {20, 30, 16, 21}, 200.7f, SDL_FLIP_VERTICAL},
        TurnCase{"FlippedBothWays",
                 9,
                 14,
                 {70, 10, 9.6f, 14.2f},
                 -33,
                 SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        TurnCase{"Tinted", 25, 25, {45, 45, 25, 25}, 41, SDL_FLIP_NONE, {200, 90, 255, 255}},
        TurnCase{"Faded", 25, 25, {45, 45, 25, 25}, -41, SDL_FLIP_NONE, {255, 255, 255, 100}},
        TurnCase{"PartlyOffTheFrame", 30, 24, {-11.6f, -7.3f, 30, 24}, 57},
        TurnCase{"Clipped",
                 30,
                 24,
                 {40, 40, 30, 24},
                 33,
                 SDL_FLIP_NONE,
                 {255, 255, 255, 255},
                 SDL_Rect{45, 38, 17, 20}},
        TurnCase{"OneTexelWide", 1, 19, {80, 50, 1, 19}, 15},
        TurnCase{"TwoByTwo", 2, 2, {10, 100, 2.5f, 2.5f}, 30}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// Sizes, places, angles, flips, tints and fades at random, as the dinosaurs' parts vary.
TEST(TurnedPictureSweepTest, LooksAsSdlTurnsItAtRandom) {
    // The fixed seed gives the same cases on each run, so a failing case number can be found
    // again.
    std::mt19937 random(2024);
    auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    for (int i = 0; i < 300; ++i) {
        TurnCase c{"random",
                   1 + static_cast<int>(random() % 40),
                   1 + static_cast<int>(random() % 40),
                   {},
                   between(-720, 720)};
        // Positions from -30 to 110 let sprites cross the edges of the 120 pixel frame. The added
        // fraction stays below one, so the size still cuts down to the texel size.
        c.target = {between(-30, 110), between(-30, 110), c.width + between(0, 0.99f),
                    c.height + between(0, 0.99f)};
        // The values 0 to 3 are none, across, down and both, as SDL's flip flags are the bits 1
        // and 2.
        c.flip = static_cast<int>(random() % 4);
        if (random() % 3 == 0)
            c.tint = {static_cast<uint8_t>(random()), 255, static_cast<uint8_t>(random()),
                      static_cast<uint8_t>(random())};
        // These angles are not meant for TurnPicture, so there is nothing to compare.
        if (engine::IsRightAngle(c.degrees)) continue;
        const std::string difference = Difference(c, static_cast<uint32_t>(i));
        ASSERT_EQ(difference, "") << "case " << i << ": " << c.width << "x" << c.height << " at "
                                  << c.target.x << "," << c.target.y << " drawn " << c.target.w
                                  << "x" << c.target.h << ", " << c.degrees << " degrees, flip "
                                  << c.flip;
    }
}

TEST(TurnedPictureAngleTest, RightAnglesAreLeftToSdl) {
    for (double degrees : {0.0, 90.0, -90.0, 180.0, 270.0, 360.0, -720.0})
        EXPECT_TRUE(engine::IsRightAngle(degrees)) << degrees;
    // With 89.99 and 90.01 refused, an angle a hundredth of a degree off still counts as turned.
    for (double degrees : {0.5, 89.99, 90.01, -45.0, 359.0})
        EXPECT_FALSE(engine::IsRightAngle(degrees)) << degrees;
}

}  // namespace
