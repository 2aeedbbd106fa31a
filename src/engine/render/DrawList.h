#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using TextureId = int;
constexpr TextureId kNoTexture = -1;

// An RGBA8 picture in memory, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Draws only the part of a quad swept by a hand turning from its top centre, `amount` of a
// full turn (0..1), like a clock face or a cooldown.
struct RadialFill {
    float amount = 1;
    bool clockwise = true;
};

// One textured (or, without a texture, solid) quad in screen pixels, top-left origin.
struct DrawCommand {
    TextureId texture = kNoTexture;
    Rect source;  // texture pixels; empty means the whole texture
    Vec2 center;
    Vec2 size;
    float rotation = 0;  // degrees, clockwise on screen
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::optional<RadialFill> radial;
    std::optional<Rect> clip;  // screen pixels, top-left origin; nothing outside it is drawn
};

// A point of a radial fill's triangle fan: screen pixels, and 0..1 across the quad from its
// top-left corner.
struct FanPoint {
    Vec2 position;
    Vec2 uv;
};

// The swept part of a radially filled quad as a fan: its centre, the top centre, the corners
// passed, and the point where the sweep ends. Angles are measured on the quad stretched to a
// square, so corners sit at each eighth of a turn. Rotation and flips are left to the drawer;
// empty without a radial fill or with nothing swept. Fills `fan`, reusing its storage.
inline void RadialFan(const DrawCommand& command, std::vector<FanPoint>& fan) {
    fan.clear();
    if (!command.radial) return;
    const float amount = Clamp(command.radial->amount, 0, 1);
    if (amount <= 0) return;
    const float side = command.radial->clockwise ? 1.0f : -1.0f;
    auto add = [&](Vec2 unit) {  // unit: on or in the square [-1, 1]^2, y down
        fan.push_back({command.center + Vec2{unit.x * command.size.x, unit.y * command.size.y} / 2,
                       {(unit.x + 1) / 2, (unit.y + 1) / 2}});
    };
    // Where the hand meets the square's edge after `turn` of a full turn from the top.
    auto edge = [&](float turn) {
        const float angle = turn * 2 * kPi;
        const Vec2 d{side * std::sin(angle), -std::cos(angle)};
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    add({0, 0});
    add(edge(0));
    for (float corner = 0.125f; corner < amount; corner += 0.25f) add(edge(corner));
    add(edge(amount));
}

struct DrawList {
    Color clear = Color::Black();
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
};

}  // namespace engine
