#include "game/ui/PopupArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "game/art/CharacterPieceArt.h"
#include "game/art/Raster.h"

namespace PopupArt {
namespace {

using engine::Color;
using engine::Vec2;

// Pictures are drawn at half the canvas size; the canvas scale stretches them back.
constexpr float kPixelsPerUnit = 0.5f;

// Signed distance (pixels, negative inside) from `p` to a rounded box centred at the origin.
float RoundedBoxDistance(Vec2 p, Vec2 half, float radius) {
    const float qx = std::abs(p.x) - (half.x - radius);
    const float qy = std::abs(p.y) - (half.y - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Paints every pixel with `paint(p, v)`: p the pixel centre from the picture's centre (y up),
// v from 0 at the top to 1 at the bottom.
engine::Image Paint(Vec2 size,
                    const std::function<void(engine::Image&, int, int, Vec2, float)>& paint) {
    const int w = std::max(1, static_cast<int>(std::lround(size.x)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y)));
    engine::Image image = art::Blank(w, h);
    // Spread over threads: a box is often first drawn in play, where a frame cannot wait for it.
    art::ForEachRow(w, h, [&](int y) {
        for (int x = 0; x < w; ++x)
            paint(image, x, y, Vec2{x + 0.5f - w / 2.0f, h / 2.0f - (y + 0.5f)}, (y + 0.5f) / h);
    });
    return image;
}

// The gradient face inside a border, with a lighter rim just under the top edge.
void PaintFace(engine::Image& image, int x, int y, float d, float v, Color top, Color bottom,
               Color border, float borderWidth) {
    const float shape = art::Coverage(d);
    if (shape <= 0) return;
    art::Blend(image, x, y, border, shape);
    Color face = art::Mix(top, bottom, v);
    face = art::Mix(face, Color::White(), 0.35f * art::SmoothStep(0.25f, 0.0f, v));
    art::Blend(image, x, y, face, art::Coverage(d + borderWidth));
}

engine::Image DrawBox(const BoxLook& look, Vec2 units) {
    const Vec2 size{units.x * kPixelsPerUnit, units.y * kPixelsPerUnit};
    const Vec2 half{size.x / 2, size.y / 2};
    const float radius = std::min({look.radius * kPixelsPerUnit, half.x, half.y});
    const float borderWidth = look.borderWidth * kPixelsPerUnit;
    return Paint(size, [&](engine::Image& image, int x, int y, Vec2 p, float v) {
        PaintFace(image, x, y, RoundedBoxDistance(p, half, radius), v, look.top, look.bottom,
                  look.border, borderWidth);
    });
}

engine::Image DrawCloseButton() {
    const float size = kCloseButtonSize * kPixelsPerUnit;
    const float radius = size / 2 - 1;
    const float arm = radius * 0.42f, thickness = radius * 0.14f;
    return Paint({size, size}, [&](engine::Image& image, int x, int y, Vec2 p, float v) {
        PaintFace(image, x, y, std::hypot(p.x, p.y) - radius, v, kRedButton.top, kRedButton.bottom,
                  kRedButton.border, kRedButton.borderWidth * kPixelsPerUnit);
        const float cross = std::min(art::CapsuleDistance(p, {-arm, -arm}, {arm, arm}, thickness),
                                     art::CapsuleDistance(p, {-arm, arm}, {arm, -arm}, thickness));
        art::Blend(image, x, y, Color::White(), art::Coverage(cross));
    });
}

}  // namespace

std::string Registered(const std::string& name, std::function<engine::Image()> draw) {
    if (engine::Engine::HasCurrent()) {
        engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
        if (!textures.Has(name)) textures.RegisterGenerator(name, std::move(draw));
    }
    return name;
}

std::string Box(const BoxLook& look, Vec2 size) {
    const std::string name = std::string("ui/popup/") + look.key + "_" +
                             std::to_string(static_cast<int>(size.x)) + "x" +
                             std::to_string(static_cast<int>(size.y));
    return Registered(name, [look, size] { return DrawBox(look, size); });
}

std::string CloseButton() {
    return Registered("ui/popup/close", DrawCloseButton);
}

std::string PieceGlow() {
    return Registered("art/popup/piece_glow", art::PieceGlowPicture);
}

}  // namespace PopupArt
