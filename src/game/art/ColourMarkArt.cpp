/*
 * Turns a colour slot into a white mark with a dark edge, and a slot into the texture name that
 * mark is drawn under. Shape gives a signed distance at a picture point, and ColourMarkPicture
 * converts it into fill, edge and alpha, so a mark is defined by its distance alone.
 * ColourMarkTexture only hands the renderer a generator, so asking for a name paints nothing by
 * itself.
 */
#include "game/art/ColourMarkArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "game/art/EggArt.h"
#include "game/art/Raster.h"

namespace art {
namespace {

constexpr int kSize = 64;
constexpr float kEdge = 0.14f;  // dark edge around the white shape, in picture units
const engine::Color kFill = engine::Color::White();
const engine::Color kOutline = engine::Color::Rgb(0x1b1020);

float Box(engine::Vec2 p, float half) {
    return std::max(std::abs(p.x), std::abs(p.y)) - half;
}

float Triangle(engine::Vec2 p, float r) {
    // Distance to an upward equilateral triangle around the centre.
    const float k = std::sqrt(3.0f);
    // The base lies r / 2 below the centre and the tip r above it.
    return std::max(std::abs(p.x) * k * 0.5f + p.y * 0.5f, -p.y) - r * 0.5f;
}

float Star(engine::Vec2 p, float r) {
    const float angle = std::atan2(p.x, p.y);
    const float sector = 2 * std::numbers::pi_v<float> / 5;
    // Folds the angle, measured from straight up, into one sector of 72 degrees centred on a
    // point, giving -36 to 36. The added full turn keeps fmod's input positive.
    const float a =
        std::fmod(angle + 2 * std::numbers::pi_v<float> + sector / 2, sector) - sector / 2;
    // The radius runs straight from a point in to the notch between two points.
    const float t = std::abs(a) / (sector / 2);
    // With r = 0.6 the edge is 0.6 out at a point (t = 0) and 0.3 at a notch (t = 1).
    return p.Length() - r * (1 - 0.5f * t);
}

// Signed distance in picture units (negative inside) of slot's shape.
float Shape(int slot, engine::Vec2 p) {
    switch (slot % kEggColourCount) {
        case 0:
            return p.Length() - 0.42f;
        case 1:
            // Lowered by 0.12 because the tip reaches further than the base: it spans y -0.43 to
            // 0.50.
            return Triangle({p.x, p.y + 0.12f}, 0.62f);
        case 2:
            return Box(p, 0.4f);
        case 3:
            return Box(engine::Vec2::Rotate(p, 45), 0.38f);
        case 4:
            return std::min(CapsuleDistance(p, {-0.5f, 0}, {0.5f, 0}, 0.14f),
                            CapsuleDistance(p, {0, -0.5f}, {0, 0.5f}, 0.14f));
        case 5:
            return std::min(CapsuleDistance(p, {-0.42f, -0.42f}, {0.42f, 0.42f}, 0.14f),
                            CapsuleDistance(p, {-0.42f, 0.42f}, {0.42f, -0.42f}, 0.14f));
        case 6:
            return std::abs(p.Length() - 0.36f) - 0.13f;
        case 7:
            // The gap is 0.2 high, less than two edges of 0.14, so it fills with dark.
            return std::min(CapsuleDistance(p, {-0.45f, 0.22f}, {0.45f, 0.22f}, 0.12f),
                            CapsuleDistance(p, {-0.45f, -0.22f}, {0.45f, -0.22f}, 0.12f));
        default:
            return Star(p, 0.6f);
    }
}

}  // namespace

engine::Image ColourMarkPicture(int slot) {
    engine::Image image = Blank(kSize, kSize);
    const float pixel = 2.0f / kSize;
    PaintUnit(image, [slot, pixel](engine::Vec2 p) {
        const float d = Shape(slot, p) / pixel;
        // The same shape grown by 0.14 * 32 = 4.48 pixels; what it adds beyond the white is the
        // dark edge.
        const float outline = Coverage(d - kEdge / pixel);
        const float inside = Coverage(d);
        engine::Color c = Mix(kOutline, kFill, inside);
        c.a = outline;
        return c;
    });
    return image;
}

std::string ColourMarkTexture(int slot) {
    const std::string name = "art/egg/mark_" + std::to_string(slot);
    // Without a running engine the name is still returned, but nothing is registered under it.
    if (engine::Engine::HasCurrent()) {
        engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
        if (!textures.Has(name))
            textures.RegisterGenerator(name, [slot] { return ColourMarkPicture(slot); });
    }
    return name;
}

}  // namespace art
