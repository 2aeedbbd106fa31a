/*
 * Paints the item icons, the dark mask that goes over them and the bomb's blast, and registers
 * them by name. Icon and mask take their outline from the same TileDistance, so the mask fits the
 * tile exactly and a change to the tile's size or corners reaches both. An icon is a lit tile with
 * either a crosshair mixed in during painting or an 'x' and digit stamped on afterwards.
 * RegisterItemArt only stores generators and can be called again.
 */
#include "game/art/ItemArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Textures.h"
#include "game/art/Raster.h"

namespace art {
namespace {

constexpr int kIconPixels = 128;
constexpr int kBoomPixels = 256;
// The icon tile: a rounded square over most of the picture.
constexpr float kTileHalf = 0.9f;
constexpr float kTileCorner = 0.32f;
constexpr float kRimWidth = 0.1f;

// Signed distance in picture units to the icon tile.
float TileDistance(engine::Vec2 p) {
    // Measures from an inner square of half size 0.9 - 0.32 = 0.58, then takes off the corner
    // radius. At (0.9, 0) that is 0.32 - 0.32 = 0, on the edge; at (0.9, 0.9) it is 0.45 - 0.32 =
    // 0.13, outside, which rounds the corner.
    const float qx = std::max(std::abs(p.x) - kTileHalf + kTileCorner, 0.0f);
    const float qy = std::max(std::abs(p.y) - kTileHalf + kTileCorner, 0.0f);
    const float outside = std::sqrt(qx * qx + qy * qy);
    // Is below zero only within the inner square, where `outside` is zero; the centre comes out as
    // -0.9.
    const float inside =
        std::min(std::max(std::abs(p.x), std::abs(p.y)) - kTileHalf + kTileCorner, 0.0f);
    return outside + inside - kTileCorner;
}

// Picture units to pixels, for anti-aliased edges.
float Pixels(float d) {
    // 64 pixels to a unit, which holds for the 128 pixel icons only; BoomPicture scales by its own
    // size.
    return d * kIconPixels * 0.5f;
}

engine::Color IconColour(ItemIcon icon) {
    switch (icon) {
        case ItemIcon::X2:
            return engine::Color::Rgb(0x2e9d3a);
        case ItemIcon::X3:
            return engine::Color::Rgb(0x1f6fd1);
        case ItemIcon::X4:
            return engine::Color::Rgb(0x8a2bc7);
        case ItemIcon::Sight:
            return engine::Color::Rgb(0xd23a2e);
    }
    return engine::Color::White();
}

char Digit(ItemIcon icon) {
    switch (icon) {
        case ItemIcon::X2:
            return '2';
        case ItemIcon::X3:
            return '3';
        case ItemIcon::X4:
            return '4';
        default:
            return 0;
    }
}

// A gold-rimmed tile lit from the top, in the item's colour.
engine::Color TilePixel(engine::Vec2 p, engine::Color fill) {
    const float d = TileDistance(p);
    // The edges run from high to low, so the mix starts light at the top and ends dark at the
    // bottom.
    const engine::Color rim = Mix(engine::Color::Rgb(0xffe9a0), engine::Color::Rgb(0xc98a1e),
                                  SmoothStep(0.9f, -0.9f, p.y));
    const engine::Color face =
        Mix(Shade(fill, 1.25f), Shade(fill, 0.7f), SmoothStep(0.8f, -0.8f, p.y));
    // Moving the edge in by 0.1 leaves a rim 6.4 pixels wide around the face.
    engine::Color c = Mix(rim, face, Coverage(Pixels(d + kRimWidth)));
    c.a = Coverage(Pixels(d));
    return c;
}

// A crosshair: a ring with four ticks and a centre dot.
float CrosshairDistance(engine::Vec2 p) {
    float d = std::abs(p.Length() - 0.42f) - 0.07f;
    for (engine::Vec2 dir : {engine::Vec2{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        d = std::min(d, CapsuleDistance(p, dir * 0.24f, dir * 0.64f, 0.06f));
    return std::min(d, p.Length() - 0.09f);
}

}  // namespace

engine::Image ItemIconPicture(ItemIcon icon) {
    const engine::Color fill = IconColour(icon);
    engine::Image image = Blank(kIconPixels, kIconPixels);
    PaintUnit(image, [icon, fill](engine::Vec2 p) {
        engine::Color c = TilePixel(p, fill);
        if (icon == ItemIcon::Sight)
            c = Mix(c, {1, 1, 1, c.a}, Coverage(Pixels(CrosshairDistance(p))));
        return c;
    });
    // Digit gives 0 for Sight, which skips the lettering.
    if (const char digit = Digit(icon)) {
        constexpr int cell = 9;
        const int width = 2 * GlyphWidth(cell) + cell;
        const int left = (kIconPixels - width) / 2, top = (kIconPixels - 7 * cell) / 2;
        // A dark copy one cell lower reads as a drop shadow.
        const engine::Color shadow{0, 0, 0, 0.35f};
        // Both shadows, 9 / 3 = 3 pixels down, go on before either white glyph, so no shadow can
        // darken a letter.
        DrawGlyph(image, 'x', left, top + cell / 3, cell, shadow);
        DrawGlyph(image, digit, left + GlyphWidth(cell) + cell, top + cell / 3, cell, shadow);
        DrawGlyph(image, 'x', left, top, cell, engine::Color::White());
        DrawGlyph(image, digit, left + GlyphWidth(cell) + cell, top, cell, engine::Color::White());
    }
    return image;
}

engine::Image ItemIconMaskPicture() {
    engine::Image image = Blank(kIconPixels, kIconPixels);
    PaintUnit(image, [](engine::Vec2 p) {
        // Alpha reaches 0.7 at most, so the icon still shows through.
        return engine::Color{0.05f, 0.05f, 0.1f, 0.7f * Coverage(Pixels(TileDistance(p)))};
    });
    return image;
}

engine::Image BoomPicture() {
    engine::Image image = Blank(kBoomPixels, kBoomPixels);
    const engine::Color core = engine::Color::Rgb(0xfffbe0);
    const engine::Color flame = engine::Color::Rgb(0xffb22e);
    const engine::Color edge = engine::Color::Rgb(0xe0401c);
    PaintUnit(image, [&](engine::Vec2 p) {
        const float r = p.Length();
        const float angle = std::atan2(p.y, p.x);
        // Eleven flame tongues of uneven length around a round fireball.
        const float tongues = std::pow(std::abs(std::cos(angle * 5.5f + 0.4f)), 3.0f);
        // Lies between 0.58 and 0.96, so the flames stay inside the picture and the division below
        // never meets zero.
        const float reach = 0.62f + 0.3f * tongues + 0.04f * std::sin(angle * 17);
        const float t = r / reach;
        // Both ramps give plain flame at t = 0.35, so the bands meet without a step. Using t
        // instead of r makes the colours follow the tongues.
        engine::Color c = t < 0.35f ? Mix(core, flame, SmoothStep(0.15f, 0.35f, t))
                                    : Mix(flame, edge, SmoothStep(0.35f, 1.0f, t));
        c.a = Coverage((r - reach) * kBoomPixels * 0.5f) * (1 - 0.25f * SmoothStep(0.6f, 1.0f, t));
        return c;
    });
    return image;
}

void RegisterItemArt(engine::Textures& textures) {
    const auto add = [&textures](const char* name, std::function<engine::Image()> make) {
        // A name already present keeps its picture, so art registered earlier wins over these.
        if (!textures.Has(name)) textures.RegisterGenerator(name, std::move(make));
    };
    add(kIconX2, [] { return ItemIconPicture(ItemIcon::X2); });
    add(kIconX3, [] { return ItemIconPicture(ItemIcon::X3); });
    add(kIconX4, [] { return ItemIconPicture(ItemIcon::X4); });
    add(kIconSight, [] { return ItemIconPicture(ItemIcon::Sight); });
    add(kIconMask, ItemIconMaskPicture);
    add(kBoom, BoomPicture);
}

}  // namespace art
