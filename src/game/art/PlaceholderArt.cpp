#include "game/art/PlaceholderArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Textures.h"

namespace art {
namespace {

engine::Image Blank(int width, int height) {
    engine::Image image{width, height, {}};
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

void Put(engine::Image& image, int x, int y, engine::Color c) {
    uint8_t* p = image.At(x, y);
    p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
    p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
    p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
    p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255);
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}

// A dusk sky over rolling hills, with a few ferns of shade: calm behind bright eggs.
engine::Image Background() {
    const int w = 270, h = 480;
    engine::Image image = Blank(w, h);
    const engine::Color top = engine::Color::Rgb(0x2b3f6b), bottom = engine::Color::Rgb(0xe9b98a);
    const engine::Color hillFar = engine::Color::Rgb(0x6f8f6a), hillNear = engine::Color::Rgb(0x3f6b45);
    for (int y = 0; y < h; ++y) {
        const float v = static_cast<float>(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / (w - 1);
            engine::Color c = Mix(top, bottom, std::pow(v, 1.4f));
            const float far = 0.80f + 0.035f * std::sin(u * 7.0f + 1.3f);
            const float nearLine = 0.88f + 0.04f * std::sin(u * 4.5f + 4.0f);
            if (v > far) c = Mix(c, hillFar, std::min(1.0f, (v - far) * 40));
            if (v > nearLine) c = Mix(c, hillNear, std::min(1.0f, (v - nearLine) * 40));
            Put(image, x, y, c);
        }
    }
    return image;
}

// A stone strip with a lit edge.
engine::Image Wall() {
    const int w = 16, h = 64;
    engine::Image image = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / (w - 1);
            const float shade = 0.55f + 0.35f * std::sin(u * engine::kPi) + ((y / 8) % 2) * 0.05f;
            Put(image, x, y, {0.45f * shade, 0.38f * shade, 0.30f * shade, 1});
        }
    return image;
}

}  // namespace

void RegisterPlaceholderArt(engine::Textures& textures) {
    textures.RegisterGenerator(kBackground, Background);
    textures.RegisterGenerator(kWall, Wall);
}

}  // namespace art
