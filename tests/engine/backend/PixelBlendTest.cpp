/*
 * Checks that the engine's own pixel blending gives exactly what SDL gives. Each BlitCase is
 * carried out twice on frames built alike, once by SDL_RenderCopy and once by CutBlit followed by
 * BlendOver or BlendTintedOver, and the two frames are then compared. Named cases cover the edges
 * one by one, and a seeded sweep tries 200 mixed ones.
 */
#include "engine/backend/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/SoftwareFrame.h"

namespace {

using backend_test::FirstDifference;
using backend_test::RandomTexels;
using backend_test::SoftwareFrame;
using engine::Blit;
using engine::PixelGrid;
using engine::Tint;

constexpr int kFrameSize = 100;

// A blit as asked of SDL: a part of the texture (or all of it) with its corner at (x, y).
struct BlitCase {
    const char* name;
    int width;
    int height;
    int x;
    int y;
    // In texels. It also sets the size on the frame, so a blit is never scaled.
    std::optional<SDL_Rect> part;
    // In frame pixels; it may reach past the frame.
    std::optional<SDL_Rect> clip;
    Tint tint;
};

void PrintTo(const BlitCase& c, std::ostream* out) {
    *out << c.name;
}

void BlendedBySdl(const SoftwareFrame& frame, const BlitCase& c) {
    const SDL_Rect part = c.part.value_or(SDL_Rect{0, 0, c.width, c.height});
    const SDL_Rect at{c.x, c.y, part.w, part.h};
    SDL_SetTextureColorMod(frame.Texture(), c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(frame.Texture(), c.tint.a);
    // The clip stays set on the renderer, which is harmless here because Difference builds a new
    // frame for each case.
    if (c.clip) SDL_RenderSetClipRect(frame.Renderer(), &*c.clip);
    SDL_RenderCopy(frame.Renderer(), frame.Texture(), c.part ? &*c.part : nullptr, &at);
    // SDL may queue draw commands; flushing carries them out before the pixels are read.
    SDL_RenderFlush(frame.Renderer());
}

void BlendedHere(const SoftwareFrame& frame, const BlitCase& c, std::vector<uint32_t>& texels) {
    const SDL_Rect part = c.part.value_or(SDL_Rect{0, 0, c.width, c.height});
    // SDL keeps a clip inside the frame.
    const SDL_Rect whole{0, 0, kFrameSize, kFrameSize};
    SDL_Rect clip = whole;
    // A clip that misses the frame leaves nothing to draw, so the frame stays as it was. Otherwise
    // the clip is trimmed: x 80 with width 60 becomes width 20.
    if (c.clip && !SDL_IntersectRect(&*c.clip, &whole, &clip)) return;
    // Moves the source corner along with whatever is cut off. A 30x30 blit at (-7, -12) shows
    // 23x18 pixels, starting at texel (7, 12).
    const Blit blit = engine::CutBlit({part.x, part.y, c.x, c.y, part.w, part.h}, c.width, c.height,
                                      clip.x, clip.y, clip.w, clip.h);
    // An empty cut is an ordinary result, as when a blit ending at pixel 24 meets a clip starting
    // at 60.
    if (blit.width <= 0 || blit.height <= 0) return;
    const PixelGrid source{texels.data(), c.width, c.height, c.width};
    // Tinted and untinted blits take separate routes, and both are held to SDL's result.
    if (!engine::IsUntinted(c.tint)) {
        engine::BlendTintedOver(source, frame.Pixels(), blit, c.tint);
    } else {
        engine::BlendOver(source, frame.Pixels(), blit);
    }
}

// Where the blit blended here and by SDL first differ, all 32 bits of a pixel compared; empty
// when every pixel is the same.
std::string Difference(const BlitCase& c) {
    std::vector<uint32_t> texels = RandomTexels(c.width, c.height, 5);
    // Both frames get the same arguments so that they start alike; there must be two because each
    // blend writes over its background.
    SoftwareFrame sdl(kFrameSize, c.width, c.height, texels),
        here(kFrameSize, c.width, c.height, texels);
    BlendedBySdl(sdl, c);
    BlendedHere(here, c, texels);
    return FirstDifference(here, sdl);
}

class PixelBlendTest : public testing::TestWithParam<BlitCase> {};

TEST_P(PixelBlendTest, BlendsAsSdlDoes) {
    EXPECT_EQ(Difference(GetParam()), "");
}

// Where cuts combine, the offsets add up. TintedFadedAndCut puts a 30x25 part at (-5, 60) under a
// clip ending at row 75, which leaves 25x15 pixels starting at texel (8, 2).
INSTANTIATE_TEST_SUITE_P(
    Blits, PixelBlendTest,
    testing::Values(
        BlitCase{"Whole", 37, 23, 20, 30}, BlitCase{"NarrowerThanFourPixels", 3, 9, 50, 50},
        BlitCase{"OffTheLeftAndTop", 30, 30, -7, -12},
        BlitCase{"OffTheRightAndBottom", 30, 30, 85, 77},
        BlitCase{"APart", 40, 40, 10, 10, SDL_Rect{5, 9, 21, 17}},
        BlitCase{"Clipped", 50, 50, 20, 20, std::nullopt, SDL_Rect{31, 25, 13, 40}},
        BlitCase{"ClippedAway", 20, 20, 5, 5, std::nullopt, SDL_Rect{60, 60, 10, 10}},
        BlitCase{"APartClipped", 60, 45, 0, 40, SDL_Rect{10, 3, 50, 40}, SDL_Rect{0, 50, 100, 17}},
        BlitCase{"Tinted", 37, 23, 20, 30, std::nullopt, std::nullopt, Tint{230, 40, 120, 255}},
        BlitCase{"Faded", 37, 23, 20, 30, std::nullopt, std::nullopt, Tint{255, 255, 255, 77}},
        BlitCase{"TintedFadedAndCut", 41, 29, -5, 60, SDL_Rect{3, 2, 30, 25},
                 SDL_Rect{0, 0, 80, 75}, Tint{0, 200, 255, 1}}),
    [](const testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

TEST(PixelBlendSweepTest, BlendsAsSdlDoesAtRandom) {
    // The fixed seed gives the same cases on every run, so the number in a failure message is
    // enough to find the case again.
    std::mt19937 random(99);
    auto below = [&](int n) { return static_cast<int>(random() % n); };
    for (int i = 0; i < 200; ++i) {
        // Sizes run from 1 to 60 and corners from -40 to 99, so blits hang over every edge and
        // some miss the frame altogether.
        BlitCase c{"random", 1 + below(60), 1 + below(60), below(140) - 40, below(140) - 40};
        if (below(2)) {
            // The corner is drawn first and the size from what is left, which keeps the part
            // inside the texture: with width 10 and x 7 the part is 1 to 3 wide.
            const int x = below(c.width), y = below(c.height);
            c.part = SDL_Rect{x, y, 1 + below(c.width - x), 1 + below(c.height - y)};
        }
        // May run past the right and bottom edges, up to 149 on a frame of 100, which exercises
        // the trimming in BlendedHere.
        if (below(2)) c.clip = SDL_Rect{below(90), below(90), 1 + below(60), 1 + below(60)};
        if (below(2)) {
            // About one channel in three is forced to 255, a value that plain random bytes would
            // seldom hit.
            auto byte = [&] { return static_cast<uint8_t>(below(3) ? random() : 255); };
            c.tint = {byte(), byte(), byte(), byte()};
        }
        ASSERT_EQ(Difference(c), "")
            << "case " << i << ": " << c.width << "x" << c.height << " at " << c.x << "," << c.y
            << (c.part ? " part " + std::to_string(c.part->x) + "," + std::to_string(c.part->y) +
                             " " + std::to_string(c.part->w) + "x" + std::to_string(c.part->h)
                       : "")
            << (c.clip ? " clip " + std::to_string(c.clip->x) + "," + std::to_string(c.clip->y) +
                             " " + std::to_string(c.clip->w) + "x" + std::to_string(c.clip->h)
                       : "");
    }
}

}  // namespace
