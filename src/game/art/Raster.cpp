#include "game/art/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {
namespace {

using GlyphRows = std::array<const char*, 7>;

const GlyphRows* GlyphFor(char glyph) {
    static const GlyphRows x{"     ", "     ", "X   X", " X X ", "  X  ", " X X ", "X   X"};
    static const GlyphRows two{" XXX ", "X   X", "    X", "   X ", "  X  ", " X   ", "XXXXX"};
    static const GlyphRows three{"XXXX ", "    X", "    X", " XXX ", "    X", "    X", "XXXX "};
    static const GlyphRows four{"   X ", "  XX ", " X X ", "X  X ", "XXXXX", "   X ", "   X "};
    switch (glyph) {
        case 'x':
            return &x;
        case '2':
            return &two;
        case '3':
            return &three;
        case '4':
            return &four;
        default:
            return nullptr;
    }
}

}  // namespace

engine::Image Blank(int width, int height) {
    engine::Image image{width, height, {}};
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}

engine::Color Shade(engine::Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = engine::Clamp((x - edge0) / (edge1 - edge0), 0, 1);
    return t * t * (3 - 2 * t);
}

float Coverage(float d) {
    return engine::Clamp(0.5f - d, 0, 1);
}

void Blend(engine::Image& image, int x, int y, engine::Color c, float amount) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    const float a = engine::Clamp(c.a * amount, 0, 1);
    if (a <= 0) return;
    uint8_t* p = image.At(x, y);
    const float dstA = p[3] / 255.0f;
    const float outA = a + dstA * (1 - a);
    auto channel = [&](uint8_t dst, float src) {
        const float value = (engine::Clamp(src, 0, 1) * a + dst / 255.0f * dstA * (1 - a)) / outA;
        return static_cast<uint8_t>(std::lround(engine::Clamp(value, 0, 1) * 255));
    };
    p[0] = channel(p[0], c.r);
    p[1] = channel(p[1], c.g);
    p[2] = channel(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

void PaintUnit(engine::Image& image, const std::function<engine::Color(engine::Vec2)>& paint) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Vec2 p{(x + 0.5f) / image.width * 2 - 1,
                                 1 - (y + 0.5f) / image.height * 2};
            Blend(image, x, y, paint(p));
        }
}

float CapsuleDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius) {
    const engine::Vec2 ab = b - a;
    const float t = engine::Clamp(engine::Vec2::Dot(p - a, ab) / ab.LengthSquared(), 0, 1);
    return (p - (a + ab * t)).Length() - radius;
}

int GlyphWidth(int cell) {
    return 5 * cell;
}

void DrawGlyph(engine::Image& image, char glyph, int left, int top, int cell, engine::Color color) {
    const GlyphRows* rows = GlyphFor(glyph);
    if (!rows) return;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column) {
            if ((*rows)[row][column] != 'X') continue;
            for (int dy = 0; dy < cell; ++dy)
                for (int dx = 0; dx < cell; ++dx)
                    Blend(image, left + column * cell + dx, top + row * cell + dy, color);
        }
}

}  // namespace art
