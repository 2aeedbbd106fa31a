#include "game/ui/CollectionArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/Raster.h"
#include "game/ui/PopupArt.h"

namespace CollectionArt {
namespace {

using engine::Color;
using engine::Vec2;

const Color kInk = Color::Rgb(0x4a2c17);

// Paints a square picture of `size` pixels from a signed distance (pixels, negative inside) in
// picture units (-1..1, y up), with an outline of `outline` pixels.
engine::Image Outlined(int size, const std::function<float(Vec2)>& shape, Color fill,
                       float outline) {
    engine::Image image = art::Blank(size, size);
    const float unit = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(x + 0.5f) / unit - 1, 1 - (y + 0.5f) / unit};
            const float d = shape(p) * unit;
            art::Blend(image, x, y, kInk, art::Coverage(d - outline));
            art::Blend(image, x, y, fill, art::Coverage(d));
        }
    return image;
}

engine::Image DrawHand() {
    return Outlined(
        128,
        [](Vec2 p) {
            const float finger = art::CapsuleDistance(p, {0, -0.78f}, {0, 0.1f}, 0.17f);
            const float palm = art::CapsuleDistance(p, {-0.12f, 0.42f}, {0.2f, 0.42f}, 0.38f);
            const float thumb = art::CapsuleDistance(p, {-0.45f, 0.3f}, {-0.3f, 0.0f}, 0.14f);
            return std::min({finger, palm, thumb});
        },
        Color::Rgb(0xffd9b0), 4);
}

engine::Image DrawStar() {
    return Outlined(
        96,
        [](Vec2 p) {
            // Five points: the radius swings between an outer and an inner one.
            const float angle = std::atan2(p.x, p.y);
            const float sector = 2 * engine::kPi / 5;
            const float a = std::fmod(std::abs(angle) + sector / 2, sector) - sector / 2;
            const float radius = 0.42f + 0.48f * std::pow(std::cos(a * 2.5f), 3.0f);
            return p.Length() - radius;
        },
        Color::Rgb(0xffcf3a), 3);
}

}  // namespace

std::string HandIcon() {
    return PopupArt::Registered("ui/collection/hand", DrawHand);
}

std::string Star() {
    return PopupArt::Registered("ui/collection/star", DrawStar);
}

}  // namespace CollectionArt
