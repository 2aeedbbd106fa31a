#pragma once
#include <cstdint>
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
};

struct DrawList {
    Color clear = Color::Black();
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
};

}  // namespace engine
