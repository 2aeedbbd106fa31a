/*
 * Paints 8-bit RGBA pictures in memory from signed distances and colour functions. A shape's
 * distance in pixels becomes a weight in Coverage, and Blend lays the weighted colour over the
 * pixel, so a picture is built back to front on what Blank cleared. PaintUnit shares its rows out
 * over threads through ForEachRow, while DrawGlyph stays on the calling thread. Blend takes no
 * lock, so two threads must not paint the same pixel.
 */
#include "game/art/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

namespace art {
namespace {

// Below this many pixels a picture is drawn faster than threads start.
constexpr int kPixelsWorthThreads = 32 * 1024;
// The calling thread counts as one of these, so at most seven helpers are started.
constexpr unsigned kMostRowThreads = 8;

int RowThreads(int width, int height) {
    // A 128 x 128 picture has 16384 pixels and stays on one thread; 270 x 480 has 129600 and is
    // shared out.
    if (static_cast<int64_t>(width) * height < kPixelsWorthThreads) return 1;
    // hardware_concurrency may answer 0 when the count is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min({cores, kMostRowThreads, static_cast<unsigned>(height)}));
}

// A glyph is a few strokes through points of its 5 x 7 cell box (x right, y down), drawn with
// round ends and anti-aliased edges, so it stays clean at any size.
struct Stroke {
    std::vector<engine::Vec2> points;
};
using Glyph = std::vector<Stroke>;

constexpr float kGlyphColumns = 5;
constexpr float kGlyphRows = 7;
// Half the stroke's thickness, in cells: bold enough to read on a small badge.
constexpr float kStrokeRadius = 0.62f;

// The tables are built on first use and live until the program ends, so the pointer stays valid.
// An unknown character gives null.
const Glyph* GlyphFor(char glyph) {
    static const Glyph times{{{{0.9f, 2.9f}, {4.1f, 6.1f}}}, {{{4.1f, 2.9f}, {0.9f, 6.1f}}}};
    static const Glyph two{{{{0.7f, 1.6f},
                             {1.6f, 0.7f},
                             {3.4f, 0.7f},
                             {4.3f, 1.6f},
                             {4.3f, 2.7f},
                             {0.7f, 6.3f},
                             {4.3f, 6.3f}}}};
    static const Glyph three{
        {{{0.7f, 0.7f}, {3.5f, 0.7f}, {4.3f, 1.5f}, {4.3f, 2.5f}, {3.5f, 3.3f}, {1.8f, 3.3f}}},
        {{{3.5f, 3.3f}, {4.3f, 4.1f}, {4.3f, 5.5f}, {3.5f, 6.3f}, {0.7f, 6.3f}}}};
    static const Glyph four{{{{3.4f, 6.3f}, {3.4f, 0.7f}, {0.7f, 4.6f}, {4.5f, 4.6f}}}};
    switch (glyph) {
        case 'x':
            return &times;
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

// Distance in cells from `p` to the nearest stroke's edge (negative inside).
float GlyphDistance(const Glyph& glyph, engine::Vec2 p) {
    // The least distance over the segments joins them into one shape, so crossing strokes are not
    // blended twice.
    float nearest = 1e9f;
    for (const Stroke& stroke : glyph)
        for (size_t i = 1; i < stroke.points.size(); ++i)
            nearest = std::min(
                nearest, CapsuleDistance(p, stroke.points[i - 1], stroke.points[i], kStrokeRadius));
    return nearest;
}

}  // namespace

engine::Image Blank(int width, int height) {
    engine::Image image{width, height, {}};
    // Four zero bytes per pixel make transparent black; the size is widened before multiplying so
    // it cannot overflow an int.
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

// The edges must differ, since their gap is the divisor. Halfway between them t is 0.5 and the
// result 0.25 * 2 = 0.5.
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
    // Leaving here also keeps outA above zero for the division below.
    if (a <= 0) return;
    uint8_t* p = image.At(x, y);
    const float dstA = p[3] / 255.0f;
    const float outA = a + dstA * (1 - a);
    auto channel = [&](uint8_t dst, float src) {
        // Colours are stored unmultiplied by alpha, hence the division. On a transparent pixel the
        // source colour comes through undimmed; white at half weight over opaque black gives 0.5,
        // stored as 128.
        const float value = (engine::Clamp(src, 0, 1) * a + dst / 255.0f * dstA * (1 - a)) / outA;
        return static_cast<uint8_t>(std::lround(engine::Clamp(value, 0, 1) * 255));
    };
    p[0] = channel(p[0], c.r);
    p[1] = channel(p[1], c.g);
    p[2] = channel(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

void ForEachRow(int width, int height, const std::function<void(int y)>& paintRow) {
    // Thread i paints every rows-th row from row i; interleaved, so the busy middle of a picture
    // is shared out evenly.
    const int threads = RowThreads(width, height);
    const auto paintShare = [&](int first) {
        for (int y = first; y < height; y += threads) paintRow(y);
    };
    // Each jthread joins when this vector is destroyed, so the function returns only after the
    // last row is painted.
    std::vector<std::jthread> helpers;
    int started = 1;
    try {
        for (; started < threads; ++started) helpers.emplace_back(paintShare, started);
    } catch (const std::system_error&) {
        // No more threads to be had: this one paints the shares left over.
    }
    // If four shares were wanted and the second helper failed to start, shares 2 and 3 are painted
    // here, then share 0.
    for (int share = started; share < threads; ++share) paintShare(share);
    paintShare(0);
}

void PaintUnit(engine::Image& image, const std::function<engine::Color(engine::Vec2)>& paint) {
    ForEachRow(image.width, image.height, [&](int y) {
        for (int x = 0; x < image.width; ++x) {
            const engine::Vec2 p{(x + 0.5f) / image.width * 2 - 1,
                                 1 - (y + 0.5f) / image.height * 2};
            Blend(image, x, y, paint(p));
        }
    });
}

float CapsuleDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius) {
    const engine::Vec2 ab = b - a;
    // Clamping to the segment gives the round ends. The two points must differ, as the squared
    // length is the divisor.
    const float t = engine::Clamp(engine::Vec2::Dot(p - a, ab) / ab.LengthSquared(), 0, 1);
    return (p - (a + ab * t)).Length() - radius;
}

int GlyphWidth(int cell) {
    return 5 * cell;
}

void DrawGlyph(engine::Image& image, char glyph, int left, int top, int cell, engine::Color color) {
    const Glyph* strokes = GlyphFor(glyph);
    if (!strokes || cell <= 0) return;
    const float size = static_cast<float>(cell);
    const int width = static_cast<int>(kGlyphColumns * size),
              height = static_cast<int>(kGlyphRows * size);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Vec2 p{(x + 0.5f) / size, (y + 0.5f) / size};
            // Distances are in cells, so they are scaled to pixels before Coverage, which keeps
            // the soft edge one pixel wide at any cell size.
            const float coverage = Coverage(GlyphDistance(*strokes, p) * size);
            if (coverage > 0) Blend(image, left + x, top + y, color, coverage);
        }
}

}  // namespace art
