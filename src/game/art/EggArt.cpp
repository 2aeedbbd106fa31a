/*
 * Paints eggs, bombs and badges point by point from formulas, in picture units with y up and the
 * centre at zero. Painted runs a colour function over a blank picture, and the public functions
 * differ mainly in which function they pass. Whole, broken and character eggs share LitShell,
 * which takes the shell's own colour from a callback and adds light, highlight, rim and alpha.
 * Badges are painted first and get their digits stamped on afterwards, in whole pixels.
 */
#include "game/art/EggArt.h"

#include <array>
#include <cmath>
#include <functional>

#include "game/art/Raster.h"

namespace art {
namespace {

constexpr int kEggPixels = 128;
constexpr int kBadgePixels = 64;
const engine::Color kWhite = engine::Color::White();
const engine::Color kClear{0, 0, 0, 0};

// The shell in picture units: narrower at the top, and the point's place on a unit ellipse.
engine::Vec2 EggUnit(engine::Vec2 p) {
    // Half the width is about 0.70 at the top and 0.90 at the bottom. After the division the
    // shell's edge is where the result has length 1, so callers can treat the egg as a circle.
    const float halfWidth = 0.80f * (1 - 0.13f * p.y);
    return {p.x / halfWidth, (p.y + 0.02f) / 0.95f};
}

float Length3(float x, float y, float z) {
    return std::sqrt(x * x + y * y + z * z);
}

// A lit shell: `albedo` gives the shell's own colour at each unit point.
engine::Color LitShell(engine::Vec2 p, const std::function<engine::Color(engine::Vec2)>& albedo) {
    const engine::Vec2 q = EggUnit(p);
    const float r = q.Length();
    // 128 * 0.4 = 51.2 pixels is the shell's half width at mid height (0.80 * 64), which turns the
    // unit distance into roughly pixels for a smooth edge.
    const float cover = Coverage((r - 1) * kEggPixels * 0.4f);
    // Leaves before albedo is called, so that callback only sees points on the shell or its soft
    // edge.
    if (cover <= 0) return kClear;
    const engine::Color base = albedo(q);
    // Treats the flat shell as the front of a ball: the normal faces the viewer at the centre and
    // turns sideways at the rim. Edge points can have r just over 1, so the max keeps the root
    // real.
    const float nz = std::sqrt(std::max(0.0f, 1 - r * r));
    const float nLen = Length3(q.x, q.y, nz);
    const float lLen = Length3(-0.45f, 0.55f, 0.70f);
    const float diffuse = std::max(0.0f, (q.x * -0.45f + q.y * 0.55f + nz * 0.70f) / (nLen * lLen));
    // Brightness runs from 0.40 on the dark side to 1.10 facing the light at the upper left.
    engine::Color c = Shade(base, 0.40f + 0.70f * diffuse);
    const float spot = engine::Vec2{(q.x + 0.34f) / 0.20f, (q.y - 0.44f) / 0.27f}.Length();
    c = Mix(c, kWhite, (1 - SmoothStep(0.45f, 1.0f, spot)) * 0.85f);
    c = Mix(c, Shade(base, 0.32f), SmoothStep(0.88f, 0.95f, r));
    // Set last so that none of the colour mixes above can alter the soft edge.
    c.a = cover;
    return c;
}

engine::Image Painted(int pixels, const std::function<engine::Color(engine::Vec2)>& paint) {
    engine::Image image = Blank(pixels, pixels);
    PaintUnit(image, paint);
    return image;
}

float Zigzag(float x) {
    const float t = x * 3.5f - std::floor(x * 3.5f);
    // A triangle wave between -0.04 and 0.12 that repeats every 1 / 3.5 of a unit; at x = 0 it is
    // at its peak, 0.12. The floor keeps t in 0..1 for negative x too.
    return 0.04f + 0.16f * (std::abs(t - 0.5f) * 2 - 0.5f);
}

// The shell cracked across: the lower half stays, showing its inside along the crack, and the
// cap is knocked up and tilted.
engine::Color BrokenShell(engine::Vec2 p, engine::Color shell) {
    const auto plain = [shell](engine::Vec2) { return shell; };
    const engine::Vec2 pivot{-0.25f, 0.1f};
    // Works backwards: it undoes the cap's shift and then its 24 degree tilt about the pivot, to
    // find which point of the unbroken egg lands here. Moving the cap therefore means changing
    // these numbers, with the signs reversed from a forward move.
    const engine::Vec2 cap =
        engine::Vec2::Rotate(p - pivot - engine::Vec2{-0.06f, 0.22f}, -24) + pivot;
    // Tested before the lower half so the cap is drawn in front where the two overlap.
    if (cap.y > Zigzag(cap.x) + 0.02f) return LitShell(cap, plain);
    const float crack = Zigzag(p.x);
    if (p.y > crack) return kClear;
    engine::Color c = LitShell(p, plain);
    // The pale inside is strongest within 0.05 below the crack and gone at 0.12. Passing c.a along
    // keeps the shell's own edge.
    const float inside = 1 - SmoothStep(0.05f, 0.12f, crack - p.y);
    return Mix(c, {1.0f, 0.97f, 0.88f, c.a}, inside * 0.85f);
}

engine::Color BombPixel(engine::Vec2 p) {
    const engine::Color body = engine::Color::Rgb(0x2b2d36);
    const engine::Vec2 centre{0, -0.12f};
    const engine::Vec2 q = (p - centre) / 0.70f;
    const float r = q.Length();
    engine::Color c = kClear;
    // The body's radius is 0.70, and 128 * 0.35 = 44.8 is that radius in pixels.
    const float cover = Coverage((r - 1) * kEggPixels * 0.35f);
    if (cover > 0) {
        const float light = std::max(0.0f, 1 - (q - engine::Vec2{-0.4f, 0.45f}).Length() * 0.9f);
        c = Mix(Shade(body, 0.7f + 0.6f * light), kWhite,
                (1 - SmoothStep(0.0f, 0.28f, (q - engine::Vec2{-0.38f, 0.42f}).Length())) * 0.7f);
        c = Mix(c, engine::Color::Black(), SmoothStep(0.9f, 0.98f, r) * 0.8f);
        c.a = cover;
    }
    // The cap spans y 0.51 to 0.69 while the body's top is at 0.58, so they overlap and no gap
    // shows. Cap, fuse and spark are mixed over the body in that order.
    const float cap = std::max(std::abs(p.x) - 0.17f, std::abs(p.y - 0.60f) - 0.09f);
    if (cap < 0.01f) c = Mix(c, {0.62f, 0.64f, 0.70f, 1}, Coverage(cap * 64));
    const float fuse = CapsuleDistance(p, {0.04f, 0.68f}, {0.24f, 0.84f}, 0.035f);
    if (fuse < 0.02f) c = Mix(c, {0.55f, 0.40f, 0.25f, 1}, Coverage(fuse * 64));
    const float spark = (p - engine::Vec2{0.28f, 0.87f}).Length();
    if (spark < 0.16f) {
        const engine::Color glow =
            Mix({1.0f, 0.55f, 0.1f, 1}, {1.0f, 1.0f, 0.7f, 1}, 1 - SmoothStep(0.0f, 0.08f, spark));
        c = Mix(c, glow, 1 - SmoothStep(0.06f, 0.16f, spark));
        // Raises alpha so the spark glows over empty background, while max stops its faint outer
        // part from thinning what is already there.
        c.a = std::max(c.a, 1 - SmoothStep(0.06f, 0.16f, spark));
    }
    return c;
}

engine::Color CharacterShell(engine::Vec2 q) {
    static constexpr std::array<engine::Vec2, 6> kSpots{engine::Vec2{-0.35f, 0.30f},
                                                        {0.30f, 0.50f},
                                                        {0.42f, -0.10f},
                                                        {-0.20f, -0.35f},
                                                        {0.10f, 0.05f},
                                                        {-0.55f, -0.05f}};
    const engine::Color cream = engine::Color::Rgb(0xf6e7b8);
    const engine::Color green = engine::Color::Rgb(0x3f9b4a);
    for (const engine::Vec2& spot : kSpots) {
        // Measured in the shell's unit space, so the spots follow the egg's taper. The closest two
        // centres are about 0.35 apart, more than two radii of 0.17, so spots don't overlap and
        // their order makes no difference.
        const float d = (q - spot).Length();
        if (d < 0.17f) return Mix(green, Shade(green, 0.6f), SmoothStep(0.11f, 0.17f, d));
    }
    return cream;
}

// The X2, X3, X4 and Sight colours equal those in IconColour in ItemArt.cpp; change both together
// to keep badge and icon alike.
engine::Color BadgeColour(Badge badge) {
    switch (badge) {
        case Badge::Push:
            return engine::Color::Rgb(0x139c8f);
        case Badge::X2:
            return engine::Color::Rgb(0x2e9d3a);
        case Badge::X3:
            return engine::Color::Rgb(0x1f6fd1);
        case Badge::X4:
            return engine::Color::Rgb(0x8a2bc7);
        case Badge::Sight:
            return engine::Color::Rgb(0xd23a2e);
    }
    return kWhite;
}

engine::Color SymbolPixel(Badge badge, engine::Vec2 p) {
    // Stays 1 for the digit badges. That is 32 pixels outside any symbol, so they get no white
    // here and their digits come from BadgePicture.
    float d = 1;
    if (badge == Badge::Sight) {
        d = std::abs(p.Length() - 0.36f) - 0.07f;
        d = std::min(d, CapsuleDistance(p, {0, -0.62f}, {0, 0.62f}, 0.06f));
        d = std::min(d, CapsuleDistance(p, {-0.62f, 0}, {0.62f, 0}, 0.06f));
    } else if (badge == Badge::Push) {
        // Two arrowheads pointing up, one above the other, each made of two strokes meeting in the
        // middle.
        for (float y : {-0.28f, 0.18f}) {
            d = std::min(d, CapsuleDistance(p, {-0.36f, y}, {0, y + 0.30f}, 0.09f));
            d = std::min(d, CapsuleDistance(p, {0.36f, y}, {0, y + 0.30f}, 0.09f));
        }
    }
    return {1, 1, 1, Coverage(d * kBadgePixels * 0.5f)};
}

}  // namespace

engine::Color EggColour(int slot) {
    // Raising kEggColourCount without adding a colour here still compiles, and leaves a zero
    // entry, which is black.
    static constexpr std::array<uint32_t, kEggColourCount> kShells{
        0xe0312b, 0xff8c1a, 0xffdd33, 0x3fbf4a, 0x35c6f0, 0x2f55d4, 0x9b3fd6, 0xff6fb5, 0xf2f2f2};
    // Slots past the end wrap, so 9 gives the red of slot 0.
    return engine::Color::Rgb(kShells[static_cast<size_t>(slot) % kShells.size()]);
}

engine::Image EggPicture(int slot) {
    const engine::Color shell = EggColour(slot);
    return Painted(kEggPixels, [shell](engine::Vec2 p) {
        return LitShell(p, [shell](engine::Vec2) { return shell; });
    });
}

engine::Image BrokenEggPicture(int slot) {
    const engine::Color shell = EggColour(slot);
    // A little smaller and lower than a whole egg, so the knocked-up cap stays in the picture.
    return Painted(kEggPixels, [shell](engine::Vec2 p) {
        // Scales the egg to 1 / 1.15, about 87%, and lowers it by about 0.10. The top edge of the
        // picture then samples y = 1.27, which leaves room for the raised cap.
        return BrokenShell(p * 1.15f + engine::Vec2{0, 0.12f}, shell);
    });
}

engine::Image BombPicture() {
    return Painted(kEggPixels, BombPixel);
}

engine::Image CharacterEggPicture() {
    return Painted(kEggPixels, [](engine::Vec2 p) { return LitShell(p, CharacterShell); });
}

engine::Image BadgePicture(Badge badge) {
    const engine::Color fill = BadgeColour(badge);
    engine::Image image = Painted(kBadgePixels, [badge, fill](engine::Vec2 p) {
        const float r = p.Length();
        engine::Color c =
            r < 0.78f ? Mix(fill, Shade(fill, 0.7f), SmoothStep(0.2f, 0.78f, r)) : kWhite;
        c.a = Coverage((r - 0.96f) * kBadgePixels * 0.5f);
        const engine::Color symbol = SymbolPixel(badge, p);
        return Mix(c, {1, 1, 1, c.a}, symbol.a);
    });
    const char digit = badge == Badge::X2   ? '2'
                       : badge == Badge::X3 ? '3'
                       : badge == Badge::X4 ? '4'
                                            : 0;
    if (digit) {
        constexpr int cell = 4;
        // Two glyphs with one cell between them. Glyphs are 7 cells high, here 28 pixels, so top
        // is (64 - 28) / 2 = 18.
        const int width = 2 * GlyphWidth(cell) + cell;
        const int left = (kBadgePixels - width) / 2, top = (kBadgePixels - 7 * cell) / 2;
        DrawGlyph(image, 'x', left, top, cell, kWhite);
        DrawGlyph(image, digit, left + GlyphWidth(cell) + cell, top, cell, kWhite);
    }
    return image;
}

}  // namespace art
