/*
 * Gives back end tests their means of comparing pictures. Picture loads a file into a fixed byte
 * layout, At picks single pixels for Near, and FirstDifference compares two whole pictures
 * exactly. The image makers build textures whose pixels are known in advance, and Quad wraps the
 * few fields a simple draw needs.
 */
#pragma once
// Helpers for back end tests: screenshots read back as pixels, and pictures made in code.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace backend_test {

// Channels run from 0 to 255 but are ints, so Near can subtract them without wrapping.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Blending rounds differently per renderer, so channels match within a small tolerance.
inline testing::AssertionResult Near(Rgb actual, Rgb expected) {
    // Inclusive and per channel: 253 passes for 255, 252 does not.
    constexpr int kTolerance = 2;
    const bool near = std::abs(actual.r - expected.r) <= kTolerance &&
                      std::abs(actual.g - expected.g) <= kTolerance &&
                      std::abs(actual.b - expected.b) <= kTolerance;
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

// A PNG read back into RGBA bytes, rows top to bottom.
class Picture {
  public:
    // A file that fails to load or convert leaves surface_ null instead of throwing. Check
    // Loaded() before the other methods, which dereference it without a test.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // RGBA32 names a byte order, red first in memory on any machine, and At relies on
            // that. The conversion makes a new surface, so the loaded one is freed separately.
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. Coordinates are not
        // checked against the size, and the alpha byte p[3] is left out of the result.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

// Where two pictures first differ, or empty when every pixel is the same.
inline std::string FirstDifference(const Picture& actual, const Picture& expected) {
    // Both checks must come before the loop: the first because the size is read from the surface,
    // the second because At would read outside the smaller picture.
    if (!actual.Loaded() || !expected.Loaded()) return "a picture could not be read";
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return "the pictures differ in size";
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const Rgb a = actual.At(x, y), e = expected.At(x, y);
            // Exact on purpose, with no tolerance as in Near; alpha is not compared, since Rgb has
            // none.
            if (a.r == e.r && a.g == e.g && a.b == e.b) continue;
            std::ostringstream out;
            out << "pixel " << x << "," << y << " is " << a << " instead of " << e;
            return out.str();
        }
    }
    return {};
}

// Every pixel gets the same four bytes, in the order red, green, blue, alpha.
inline engine::Image Filled(int width, int height, std::array<uint8_t, 4> rgba) {
    engine::Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
    return image;
}

// Four opaque quarters: red, green above; white, black below.
inline engine::Image Quarters() {
    using Texel = std::array<uint8_t, 4>;
    constexpr Texel kQuarter[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},
                                      {{255, 255, 255, 255}, {0, 0, 0, 255}}};
    engine::Image image{40, 20, std::vector<uint8_t>(40 * 20 * 4)};
    for (int y = 0; y < 20; ++y) {
        // The comparisons index the table as 0 or 1: pixel (25, 5) takes kQuarter[0][1], green.
        for (int x = 0; x < 40; ++x)
            std::copy_n(kQuarter[y >= 10][x >= 20].begin(), 4, image.At(x, y));
    }
    return image;
}

// A picture with detail in every texel: colour ramps across, alpha falling towards the bottom.
inline engine::Image Ramps() {
    engine::Image image{32, 24, std::vector<uint8_t>(32 * 24 * 4)};
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* texel = image.At(x, y);
            // The factors keep each channel within a byte at the far corner (31, 23): red 248,
            // green 230, blue 7, alpha 117. A larger picture would need smaller ones, or the
            // values would wrap.
            texel[0] = static_cast<uint8_t>(x * 8);
            texel[1] = static_cast<uint8_t>(y * 10);
            texel[2] = static_cast<uint8_t>(255 - x * 8);
            texel[3] = static_cast<uint8_t>(255 - y * 6);
        }
    }
    return image;
}

// Fields not set here keep DrawCommand's defaults.
inline engine::DrawCommand Quad(engine::Vec2 center, engine::Vec2 size, engine::Color color,
                                engine::TextureId texture = engine::kNoTexture) {
    engine::DrawCommand command;
    command.texture = texture;
    command.center = center;
    command.size = size;
    command.color = color;
    return command;
}

// Draw colours run from 0 to 1 and pixels read back from 0 to 255, so the same blue is written
// both ways.
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr Rgb kBlueRgb{0, 0, 255};
constexpr Rgb kRedRgb{255, 0, 0};

}  // namespace backend_test
