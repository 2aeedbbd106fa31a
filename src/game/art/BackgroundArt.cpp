/*
 * Paints landscape pictures pixel by pixel from formulas, with no image files. Each pixel passes
 * through Paint, which stacks sky, the landscape's own feature, far land and near land, later
 * layers covering earlier ones. Positions are fractions of the picture, so one set of formulas
 * serves both the full and the shop size. Registration hands the texture store generators that
 * call BackgroundPicture.
 */
#include "game/art/BackgroundArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Textures.h"
#include "game/art/Raster.h"

namespace art {
namespace {

using engine::Color;
using engine::Vec2;

// What sets one landscape apart from the others.
enum class Feature { Sun, Volcano, Dunes, Glacier, Meteors };

struct Landscape {
    Color skyTop;
    Color skyBottom;
    Color farLand;
    Color nearLand;
    Feature feature;
};

// A row's index is its background id minus one, so moving a row changes the picture an id shows.
const Landscape kLandscapes[kBackgroundCount] = {
    // Jungle: a green valley under a morning sky.
    {Color::Rgb(0x4fb4e8), Color::Rgb(0xd8f3ff), Color::Rgb(0x8db57a), Color::Rgb(0x2f7a34),
     Feature::Sun},
    // Volcano: a red dusk and a smoking cone.
    {Color::Rgb(0x4a1f3d), Color::Rgb(0xf08a4b), Color::Rgb(0x6b4a3f), Color::Rgb(0x3b2622),
     Feature::Volcano},
    // Desert: pale heat over dunes.
    {Color::Rgb(0xf2b45c), Color::Rgb(0xfff0c4), Color::Rgb(0xe3b36b), Color::Rgb(0xc98a45),
     Feature::Dunes},
    // Ice Age: a cold blue day over snow fields.
    {Color::Rgb(0x6aa6d8), Color::Rgb(0xeaf6ff), Color::Rgb(0xc9e4f5), Color::Rgb(0xf6fbff),
     Feature::Glacier},
    // Meteor Night: falling stars over dark hills.
    {Color::Rgb(0x0b0d2a), Color::Rgb(0x3a2b6b), Color::Rgb(0x2a2a4a), Color::Rgb(0x15152b),
     Feature::Meteors},
};

// The edge blends over about a pixel of a 480-pixel-high picture, so it stays smooth stretched.
float Below(float v, float line) {
    // Gives 0 above the line and 1 below it, since v grows downwards; the result serves as a
    // mixing weight.
    return SmoothStep(line - 0.002f, line + 0.002f, v);
}

// The landscape's own sight, painted over the sky; u across, v down, both 0..1.
Color PaintFeature(Feature feature, float u, float v, float aspect, Color c) {
    switch (feature) {
        case Feature::Sun: {
            // Multiplying the v difference by height / width measures both axes in picture widths,
            // which keeps the disc round on a tall picture.
            const float sun = Vec2{u - 0.78f, (v - 0.12f) * aspect}.Length();
            c = Mix(c, Color::Rgb(0xfff3b0), 1 - SmoothStep(0.08f, 0.09f, sun));
            return Mix(c, Color::Rgb(0xfff3b0), (1 - SmoothStep(0.09f, 0.22f, sun)) * 0.3f);
        }
        case Feature::Volcano: {
            // The cone's tip is at v = 0.5 over u = 0.35, and its edge drops 0.9 per unit of u: at
            // u = 0.55 it lies at 0.68.
            const float slope = 0.5f + std::abs(u - 0.35f) * 0.9f;
            const float lava = std::exp(-std::pow((u - 0.35f) / 0.03f, 2)) * (v > 0.5f ? 1 : 0);
            // An ellipse sheared by height, so the smoke leans left as it rises: its axis is at u
            // = 0.35 for v = 0.5 but at 0.31 for v = 0.4.
            const float smoke =
                Vec2{(u - 0.35f + (0.5f - v) * 0.4f) / 0.08f, (v - 0.38f) / 0.1f}.Length();
            c = Mix(c, Color::Rgb(0x8a7f86), (1 - SmoothStep(0.5f, 1.0f, smoke)) * 0.6f);
            c = Mix(c, Color::Rgb(0x4a302a), Below(v, slope));
            return Mix(c, Color::Rgb(0xff6a1f), lava * Below(v, slope) * 0.9f);
        }
        case Feature::Dunes: {
            const float dune = 0.62f + 0.05f * std::sin(u * 6 + 0.5f);
            return Mix(c, Color::Rgb(0xf0c98a), Below(v, dune));
        }
        case Feature::Glacier: {
            // Three peaks across the width. Halfway through a period the edge is at its highest, v
            // = 0.55; at the period's ends it drops to 0.70.
            const float peak = 0.55f + std::abs(std::fmod(u * 3, 1.0f) - 0.5f) * 0.3f;
            return Mix(c, Color::Rgb(0xdcecf8), Below(v, peak));
        }
        case Feature::Meteors: {
            for (const Vec2 star : {Vec2{0.2f, 0.15f}, Vec2{0.7f, 0.08f}, Vec2{0.5f, 0.3f},
                                    Vec2{0.85f, 0.35f}, Vec2{0.1f, 0.45f}, Vec2{0.35f, 0.55f}}) {
                const float d = Vec2{u - star.x, (v - star.y) * aspect}.Length();
                c = Mix(c, Color::White(), 1 - SmoothStep(0.004f, 0.01f, d));
            }
            for (const Vec2 head : {Vec2{0.3f, 0.22f}, Vec2{0.75f, 0.42f}}) {
                const Vec2 d{u - head.x, (v - head.y) * aspect};
                // The offset from the head turned by 45 degrees: along runs down and to the right,
                // across is the distance from that axis.
                const float along = (d.x + d.y) * 0.7071f, across = (d.x - d.y) * 0.7071f;
                // The tail is brightest next to the head and gone 0.2 widths along; at 0.1 its
                // weight is 0.5.
                const float tail = along > 0 && along < 0.2f ? 1 - along / 0.2f : 0;
                c = Mix(c, Color::Rgb(0xffd27a),
                        tail * (1 - SmoothStep(0.002f, 0.008f, std::abs(across))));
            }
            return c;
        }
    }
    return c;
}

Color Paint(const Landscape& land, float u, float v, float aspect) {
    Color c = Mix(land.skyTop, land.skyBottom, SmoothStep(0.0f, 0.7f, v));
    c = PaintFeature(land.feature, u, v, aspect, c);
    // The far edge stays within 0.69 to 0.75 and the near one within 0.795 to 0.865, so the two
    // hills never cross and a strip of far land shows throughout.
    const float far = 0.72f + 0.03f * std::sin(u * 8 + 1.0f);
    c = Mix(c, Mix(land.farLand, Shade(land.farLand, 0.85f), (v - far) * 6), Below(v, far));
    const float nearLine = 0.83f + 0.035f * std::sin(u * 5 + 3.0f);
    c = Mix(c, Mix(land.nearLand, Shade(land.nearLand, 0.8f), (v - nearLine) * 4),
            Below(v, nearLine));
    return c;
}

}  // namespace

std::string BackgroundTexture(int id) {
    return "art/backgrounds/" + std::to_string(id);
}

std::string ShopBackgroundTexture(int id) {
    return "art/backgrounds/shop" + std::to_string(id);
}

engine::Image BackgroundPicture(int id, int width, int height) {
    // An id of 0 or 6 falls back to row 0.
    const Landscape& land = kLandscapes[id >= 1 && id <= kBackgroundCount ? id - 1 : 0];
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    engine::Image image = Blank(width, height);
    ForEachRow(width, height, [&](int y) {
        for (int x = 0; x < width; ++x)
            Blend(image, x, y,
                  Paint(land, (x + 0.5f) / static_cast<float>(width),
                        (y + 0.5f) / static_cast<float>(height), aspect));
    });
    return image;
}

void RegisterBackgroundArt(engine::Textures& textures) {
    for (int id = 1; id <= kBackgroundCount; ++id) {
        // The id is captured by value because the generator may run after the loop variable is
        // gone. Both sizes are 9:16, so the shop entry shows the same composition as the full
        // picture.
        textures.RegisterGenerator(BackgroundTexture(id),
                                   [id] { return BackgroundPicture(id, 270, 480); });
        textures.RegisterGenerator(ShopBackgroundTexture(id),
                                   [id] { return BackgroundPicture(id, 180, 320); });
    }
}

}  // namespace art
