/*
 * Draws a skeleton part into an RGBA picture from its signed distance function. For each pixel
 * centre the field gives the distance to the outline, negative inside, and that one number decides
 * both the soft outer edge and where the outline colour gives way to the fill.
 */
#include "engine/animation/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kLargestSide = 1024;

// Exact along the axes: with radii (2, 1), the point (3, 0) gives k0 = 1.5 and k1 = 0.75, hence 1.
// At the centre k1 is 0, so the smaller radius is returned as the depth.
float EllipseDistance(Vec2 p, Vec2 radii) {
    const Vec2 a{std::abs(p.x), std::abs(p.y)};
    const float k0 = Vec2{a.x / radii.x, a.y / radii.y}.Length();
    const float k1 = Vec2{a.x / (radii.x * radii.x), a.y / (radii.y * radii.y)}.Length();
    // The level set over its gradient: close to the true distance near the edge.
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
}

float RoundedRectDistance(Vec2 p, Vec2 half, float radius) {
    // A radius beyond half the shorter side is cut to it, which rounds that side completely.
    radius = Clamp(radius, 0, std::min(half.x, half.y));
    const Vec2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& points) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // `j` trails `i` and starts at the last point, which closes the outline. With no points the
    // loop is skipped and the distance stays huge, so nothing is drawn.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], b = points[i];
        const Vec2 edge = b - a;
        const float t =
            Clamp(Vec2::Dot(p - a, edge) / std::max(edge.LengthSquared(), 1e-12f), 0, 1);
        nearest = std::min(nearest, Vec2::Distance(p, a + edge * t));
        // Counts edges crossed to the right of the point; an odd number means inside. The first
        // test holds only when the ends differ in height, so the division below it is never by
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

Color Shaded(Color c, float shade, float height) {
    // Lightens the top and darkens the bottom, leaving the middle unchanged. With shade 1, a
    // channel of 0.5 becomes 0.675 at the top and 0.325 at the bottom.
    const float amount = shade * 0.35f * (2 * height - 1);  // height: 0 bottom .. 1 top
    const auto one = [amount](float v) {
        return amount > 0 ? v + (1 - v) * amount : v * (1 + amount);
    };
    return {one(c.r), one(c.g), one(c.b), c.a};
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp(v, 0, 1) * 255));
}

// The part's outline as a signed distance (skeleton units, negative inside) from its centre.
class ShapeField {
  public:
    // Points are fractions of the part's size with (0.5, 0.5) at its centre: on a width of 4, x =
    // 0.75 becomes 1. The part is held by reference and must outlive the field.
    explicit ShapeField(const PartData& part) : part_(part), half_(part.size / 2) {
        for (Vec2 f : part.points)
            corners_.push_back({(f.x - 0.5f) * part.size.x, (f.y - 0.5f) * part.size.y});
    }

    float Distance(Vec2 p) const {
        switch (part_.shape) {
            case PartShape::Ellipse:
                return EllipseDistance(p, half_);
            case PartShape::Polygon:
                return PolygonDistance(p, corners_);
            case PartShape::RoundedRect:
                return RoundedRectDistance(p, half_, part_.cornerRadius);
            case PartShape::Texture:
                break;
        }
        return RoundedRectDistance(p, half_, 0);
    }

  private:
    const PartData& part_;
    Vec2 half_;
    std::vector<Vec2> corners_;
};

}  // namespace

Image RasterizePart(const PartData& part, float pixelsPerUnit) {
    // Lowers the resolution evenly when a side would be too long: a 16 by 4 part at 100 pixels per
    // unit is drawn at 64, giving 1024 by 256.
    const float ppu =
        std::min({pixelsPerUnit, kLargestSide / part.size.x, kLargestSide / part.size.y});
    Image image;
    image.width = std::max(1, static_cast<int>(std::ceil(part.size.x * ppu)));
    image.height = std::max(1, static_cast<int>(std::ceil(part.size.y * ppu)));
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    // Taken from the rounded-up picture size, so the shape still fills it exactly.
    const Vec2 perPixel{part.size.x / image.width, part.size.y / image.height};
    const float pixel = std::max(perPixel.x, perPixel.y);
    const ShapeField field(part);
    for (int y = 0; y < image.height; ++y) {
        // Rows run top to bottom; the part's y runs up.
        const float py = part.size.y / 2 - (y + 0.5f) * perPixel.y;
        const Color fill = Shaded(part.color, part.shade, py / part.size.y + 0.5f);
        for (int x = 0; x < image.width; ++x) {
            const Vec2 p{(x + 0.5f) * perPixel.x - part.size.x / 2, py};
            const float d = field.Distance(p);
            // The edge fades over one pixel: half covered on the outline itself, full from half a
            // pixel inside, none from half a pixel outside.
            const float coverage = Clamp(0.5f - d / pixel, 0, 1);
            if (coverage <= 0) continue;
            // The outline lies inside the shape, so the fill begins `outlineWidth` in from the
            // edge.
            const float inner =
                part.outlineWidth > 0 ? Clamp(0.5f - (d + part.outlineWidth) / pixel, 0, 1) : 1;
            const Color c = Mix(part.outlineColor, fill, inner);
            uint8_t* out = image.At(x, y);
            out[0] = Byte(c.r);
            out[1] = Byte(c.g);
            out[2] = Byte(c.b);
            // Coverage goes into alpha alone; the colour is not multiplied by it.
            out[3] = Byte(c.a * coverage);
        }
    }
    return image;
}

}  // namespace engine
