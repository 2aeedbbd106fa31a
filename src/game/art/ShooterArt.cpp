#include "game/art/ShooterArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Textures.h"
#include "game/art/Raster.h"

namespace art {
namespace {

const engine::Color kRim = engine::Color::Rgb(0x24160c);

engine::Image Painted(int w, int h, const std::function<engine::Color(engine::Vec2)>& paint) {
    engine::Image image = Blank(w, h);
    PaintUnit(image, paint);
    return image;
}

engine::Color DotPixel(engine::Vec2 p) {
    const float px = 32;  // pixels per unit of the 64-pixel picture
    const float r = p.Length();
    const float d = (r - 0.78f) * px;  // edge of the rim
    // A soft shadow beyond the rim keeps the dot apart from a bright egg behind it.
    const float halo = 0.35f * (1 - SmoothStep(0.78f, 1.0f, r));
    if (d > 0) return {kRim.r, kRim.g, kRim.b, halo};
    const float core = (r - 0.58f) * px;
    engine::Color c = Mix(engine::Color::Rgb(0xfff6d8), kRim, SmoothStep(-1, 1, core));
    // A highlight up and left, as on the eggs.
    const float shine = (p - engine::Vec2{-0.2f, 0.22f}).Length();
    c = Mix(c, engine::Color::White(), (1 - SmoothStep(0.0f, 0.3f, shine)) * 0.8f);
    c.a = std::max(Coverage(d), halo);
    return c;
}

engine::Color RopePixel(engine::Vec2 p) {
    const float half = 0.78f;  // of the picture's width
    const float across = std::abs(p.x) / half;
    if (across > 1.15f) return {0, 0, 0, 0};
    // Two strands twisted around each other: light bands slant across the cord.
    const float twist = 0.5f + 0.5f * std::sin((p.y * 10 + p.x * 2.2f) * engine::kPi);
    const float round = std::sqrt(std::max(1 - across * across, 0.0f));
    engine::Color c = Shade(engine::Color::Rgb(0xb83a24), 0.55f + 0.35f * round + 0.2f * twist);
    c = Mix(c, kRim, SmoothStep(0.72f, 1.0f, across));
    c.a = Coverage((across - 1) * 8);
    return c;
}

engine::Color HookPixel(engine::Vec2 p) {
    const float px = 64;                    // pixels per unit across the 128-pixel width
    const engine::Vec2 q{p.x, p.y * 0.5f};  // the picture is twice as wide as tall
    // A strip bent like a smile under the egg.
    const float bend = q.y + 0.18f - 0.28f * q.x * q.x;
    const float strip = std::max(std::abs(bend) - 0.11f, std::abs(q.x) - 0.92f) * px;
    const float ring = std::abs((q - engine::Vec2{0, -0.18f}).Length() - 0.13f) - 0.045f;
    const float d = std::min(strip, ring * px);
    if (d > 1) return {0, 0, 0, 0};
    engine::Color c = Shade(engine::Color::Rgb(0x7b4a2a), 0.8f + 0.5f * (bend + 0.11f));
    if (std::abs(bend) < 0.02f && std::fmod(q.x + 4, 0.16f) < 0.08f)
        c = Shade(c, 0.6f);  // stitches
    if (ring * px < strip)
        c = Mix(engine::Color::Rgb(0xe8c15a), engine::Color::Rgb(0x8a6a20),
                SmoothStep(-0.15f, 0.15f, -(q.y + 0.18f)));
    c = Mix(c, kRim, SmoothStep(-3.5f, -1.5f, d));
    c.a = Coverage(d);
    return c;
}

}  // namespace

engine::Image AimDotPicture() {
    return Painted(64, 64, DotPixel);
}

engine::Image RopePicture() {
    return Painted(16, 128, RopePixel);
}

engine::Image HookPicture() {
    return Painted(128, 64, HookPixel);
}

void RegisterShooterArt(engine::Textures& textures) {
    using Painter = engine::Image (*)();
    for (auto [name, make] : {std::pair<const char*, Painter>{kAimDot, AimDotPicture},
                              std::pair<const char*, Painter>{kRope, RopePicture},
                              std::pair<const char*, Painter>{kHook, HookPicture}})
        if (!textures.Has(name)) textures.RegisterGenerator(name, make);
}

}  // namespace art
