#include "engine/backend/TurnedPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::PixelGrid;
using engine::TurnedBox;

constexpr int kFrameSize = 120;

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

std::vector<uint32_t> RandomTexels(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (uint32_t& texel : texels) texel = random();
    // Clear and solid texels too, where blending takes its shortcuts.
    for (size_t i = 0; i < texels.size(); i += 5) texels[i] &= 0x00ffffffu;
    for (size_t i = 2; i < texels.size(); i += 5) texels[i] |= 0xff000000u;
    return texels;
}

// A frame of random opaque pixels with SDL's software renderer drawing into it, and the
// sprite's texture in the order SDL turns pictures in.
class Frame {
  public:
    Frame(const TurnCase& c, const std::vector<uint32_t>& texels) {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, kFrameSize, kFrameSize, 32, SDL_PIXELFORMAT_RGB888);
        std::mt19937 random(7);
        auto* pixels = static_cast<uint32_t*>(surface_->pixels);
        for (int i = 0; i < kFrameSize * kFrameSize; ++i) pixels[i] = random() | 0xff000000u;
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        texture_ = Texture(c.width, c.height);
        SDL_UpdateTexture(texture_, nullptr, texels.data(), c.width * 4);
        if (c.clip) SDL_RenderSetClipRect(renderer_, &*c.clip);
    }
    ~Frame() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    void DrawnBySdl(const TurnCase& c) {
        Prepare(texture_, c);
        SDL_RenderCopyExF(renderer_, texture_, nullptr, &c.target, c.degrees, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
        SDL_RenderFlush(renderer_);
    }

    // Turned here into a picture of its own, then blended by SDL unturned.
    void DrawnTurnedHere(const TurnCase& c) {
        const double centerX = c.target.w / 2.0f, centerY = c.target.h / 2.0f;
        const TurnedBox box = engine::TurnedBounds(c.width, c.height, c.degrees, centerX, centerY);
        // Larger than needed, as a kept picture usually is.
        SDL_Texture* turned = Texture(box.width + 3, box.height + 2);
        PixelGrid from{nullptr, c.width, c.height, 0}, to{nullptr, box.width, box.height, 0};
        Lock(texture_, from);
        Lock(turned, to);
        engine::TurnPicture(from, c.degrees, c.flip & SDL_FLIP_HORIZONTAL,
                            c.flip & SDL_FLIP_VERTICAL, centerX, centerY, box, to);
        SDL_UnlockTexture(turned);
        SDL_UnlockTexture(texture_);
        Prepare(turned, c);
        const SDL_Rect part{0, 0, box.width, box.height};
        const SDL_Rect at{static_cast<int>(c.target.x) + box.x,
                          static_cast<int>(c.target.y) + box.y, box.width, box.height};
        SDL_RenderCopy(renderer_, turned, &part, &at);
        SDL_RenderFlush(renderer_);
    }

    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface_->pixels)[y * kFrameSize + x] & 0xffffffu;
    }

  private:
    SDL_Texture* Texture(int width, int height) {
        return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    }
    static void Prepare(SDL_Texture* texture, const TurnCase& c) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
    }
    static void Lock(SDL_Texture* texture, PixelGrid& grid) {
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
        grid.pixels = static_cast<uint32_t*>(pixels);
        grid.pitch = pitch / 4;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the renderer's: freed with it
};

// Where the sprite turned here and by SDL first differ, or empty when every pixel is the same.
std::string Difference(const TurnCase& c, uint32_t seed) {
    const std::vector<uint32_t> texels = RandomTexels(c.width, c.height, seed);
    Frame sdl(c, texels), here(c, texels);
    sdl.DrawnBySdl(c);
    here.DrawnTurnedHere(c);
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize; ++x) {
            if (here.At(x, y) == sdl.At(x, y)) continue;
            std::ostringstream out;
            out << std::hex << "pixel " << std::dec << x << "," << y << " is 0x" << std::hex
                << here.At(x, y) << " instead of 0x" << sdl.At(x, y);
            return out.str();
        }
    }
    return {};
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
        c.target = {between(-30, 110), between(-30, 110), c.width + between(0, 0.99f),
                    c.height + between(0, 0.99f)};
        c.flip = static_cast<int>(random() % 4);
        if (random() % 3 == 0)
            c.tint = {static_cast<uint8_t>(random()), 255, static_cast<uint8_t>(random()),
                      static_cast<uint8_t>(random())};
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
    for (double degrees : {0.5, 89.99, 90.01, -45.0, 359.0})
        EXPECT_FALSE(engine::IsRightAngle(degrees)) << degrees;
}

}  // namespace
