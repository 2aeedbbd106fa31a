/*
 * Draws a bird from signed distances, negative inside a shape, worked out at each pixel's centre.
 * PerchedBirdPicture turns a pixel into a point around the picture's centre, and PaintBird blends
 * the layers there from back to front. Facing left mirrors the point, so the shapes are described
 * once.
 */
#include "game/art/BirdArt.h"

#include <algorithm>

#include "game/art/Raster.h"

namespace art {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kWidth = 240;
constexpr int kHeight = 200;
constexpr float kOutline = 6;

// Near enough for drawing: exact on the axes, a little off between them.
float EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii) {
    // Scaled by the smaller radius: 7 pixels past the long end of a 70 by 58 ellipse reads as 0.1
    // * 58 = 5.8.
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (q.Length() - 1) * std::min(radii.x, radii.y);
}

float CircleDistance(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Length() - radius;
}

// The bird facing right, in pixels from the picture's centre, y up.
struct Bird {
    static float Body(Vec2 p) { return EllipseDistance(p, {-5, -8}, {70, 58}); }
    static float Head(Vec2 p) { return CircleDistance(p, {45, 32}, 42); }
    static float Tail(Vec2 p) { return CapsuleDistance(p, {-60, -8}, {-106, 24}, 14); }
    static float Beak(Vec2 p) { return CapsuleDistance(p, {82, 34}, {104, 26}, 8); }
    static float Feet(Vec2 p) {
        float d = 1e9f;
        for (float x : {-16.0f, 16.0f}) {
            d = std::min(d, CapsuleDistance(p, {x, -60}, {x, -92}, 5));
            // The toes reach down to y = -98, two pixels above the picture's bottom edge at -100.
            d = std::min(d, CapsuleDistance(p, {x - 12, -93}, {x + 10, -93}, 5));
        }
        return d;
    }
    static float Figure(Vec2 p) { return std::min({Body(p), Head(p), Tail(p), Beak(p), Feet(p)}); }
};

void PaintBird(engine::Image& image, int x, int y, Vec2 p) {
    const Color outline = Color::Rgb(0x1f3a56);
    const Color feathers = Color::Rgb(0x4aa3df);
    const Color shade = Color::Rgb(0x2f7fb8);
    const Color belly = Color::Rgb(0xfbe9c8);
    const Color orange = Color::Rgb(0xf5a623);
    // Taking 6 off the distance grows the whole silhouette, and the fills painted later leave that
    // rim showing.
    Blend(image, x, y, outline, Coverage(Bird::Figure(p) - kOutline));
    Blend(image, x, y, orange, Coverage(std::min(Bird::Feet(p), Bird::Beak(p))));
    // Painted after the orange, so that the roots of the beak and legs disappear under the
    // plumage.
    Blend(image, x, y, feathers, Coverage(std::min({Bird::Body(p), Bird::Head(p), Bird::Tail(p)})));
    // A lighter belly and a darker wing, each kept inside the body.
    Blend(image, x, y, belly,
          Coverage(std::max(EllipseDistance(p, {18, -28}, {46, 30}), Bird::Body(p) + 4)));
    Blend(image, x, y, shade, Coverage(EllipseDistance(p, {-22, -6}, {40, 25})));
    // The absolute distance less 2 leaves a line about 4 pixels wide along the wing's edge.
    Blend(image, x, y, outline, Coverage(std::abs(EllipseDistance(p, {-22, -6}, {40, 25})) - 2));
    Blend(image, x, y, outline, Coverage(CircleDistance(p, {58, 46}, 9)));
    Blend(image, x, y, Color::White(), Coverage(CircleDistance(p, {61, 50}, 3)));
}

}  // namespace

engine::Image PerchedBirdPicture(bool facingLeft) {
    engine::Image image = Blank(kWidth, kHeight);
    ForEachRow(kWidth, kHeight, [&](int y) {
        for (int x = 0; x < kWidth; ++x) {
            const float across = x + 0.5f - kWidth / 2.0f;
            // Rows count downwards, so row 0 becomes y = 99.5 and row 199 becomes -99.5.
            const Vec2 p{facingLeft ? -across : across, kHeight / 2.0f - (y + 0.5f)};
            PaintBird(image, x, y, p);
        }
    });
    return image;
}

}  // namespace art
