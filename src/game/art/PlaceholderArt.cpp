#include "game/art/PlaceholderArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Textures.h"
#include "game/art/EggArt.h"
#include "game/art/PlayfieldArt.h"
#include "game/art/Raster.h"

namespace art {
namespace {

// A dusk sky over rolling hills, with a few ferns of shade: calm behind bright eggs.
engine::Image Background() {
    const int w = 270, h = 480;
    engine::Image image = Blank(w, h);
    const engine::Color top = engine::Color::Rgb(0x2b3f6b), bottom = engine::Color::Rgb(0xe9b98a);
    const engine::Color hillFar = engine::Color::Rgb(0x6f8f6a),
                        hillNear = engine::Color::Rgb(0x3f6b45);
    // A call writes only its own row and keeps its working values local, so rows do not depend on
    // one another.
    ForEachRow(w, h, [&](int y) {
        const float v = static_cast<float>(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / (w - 1);
            // The power keeps the dark sky longer: halfway down, the mix is only about 0.38
            // towards the bottom colour.
            engine::Color c = Mix(top, bottom, std::pow(v, 1.4f));
            const float far = 0.80f + 0.035f * std::sin(u * 7.0f + 1.3f);
            // The near hills start at 0.84 or lower down the picture and the far ones at 0.835 or
            // higher, so the two lines cannot cross. The factor 40 softens a ridge over 0.025 of
            // the height, about 12 rows.
            const float nearLine = 0.88f + 0.04f * std::sin(u * 4.5f + 4.0f);
            if (v > far) c = Mix(c, hillFar, std::min(1.0f, (v - far) * 40));
            if (v > nearLine) c = Mix(c, hillNear, std::min(1.0f, (v - nearLine) * 40));
            Blend(image, x, y, c);
        }
    });
    return image;
}

// A stone strip with a lit edge.
engine::Image Wall() {
    const int w = 16, h = 64;
    engine::Image image = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / (w - 1);
            // Brightness rises from 0.55 at the sides to 0.90 in the middle, with 0.05 more on
            // alternate bands of 8 rows. The 64 rows hold four whole band pairs, so strips placed
            // end to end keep the pattern.
            const float shade = 0.55f + 0.35f * std::sin(u * engine::kPi) + ((y / 8) % 2) * 0.05f;
            Blend(image, x, y, {0.45f * shade, 0.38f * shade, 0.30f * shade, 1});
        }
    return image;
}

}  // namespace

// Unlike ColourMarkTexture this registers nothing, and only slots 0 to 8 are registered below.
std::string EggTexture(int slot) {
    return "art/placeholder/egg_" + std::to_string(slot);
}

std::string BrokenEggTexture(int slot) {
    return "art/placeholder/egg_broken_" + std::to_string(slot);
}

void RegisterPlaceholderArt(engine::Textures& textures) {
    textures.RegisterGenerator(kBackground, Background);
    textures.RegisterGenerator(kWall, Wall);
    for (int slot = 0; slot < kEggColourCount; ++slot) {
        // The slot is captured by value because the generator runs after the loop variable is
        // gone.
        textures.RegisterGenerator(EggTexture(slot), [slot] { return EggPicture(slot); });
        textures.RegisterGenerator(BrokenEggTexture(slot),
                                   [slot] { return BrokenEggPicture(slot); });
    }
    textures.RegisterGenerator(kBomb, BombPicture);
    textures.RegisterGenerator(kCharacterEgg, CharacterEggPicture);
    textures.RegisterGenerator(kBadgePush, [] { return BadgePicture(Badge::Push); });
    textures.RegisterGenerator(kBadgeX2, [] { return BadgePicture(Badge::X2); });
    textures.RegisterGenerator(kBadgeX3, [] { return BadgePicture(Badge::X3); });
    textures.RegisterGenerator(kBadgeX4, [] { return BadgePicture(Badge::X4); });
    textures.RegisterGenerator(kBadgeSight, [] { return BadgePicture(Badge::Sight); });
    textures.RegisterGenerator(kSlingshot, SlingshotPicture);
    textures.RegisterGenerator(kBand, BandPicture);
    textures.RegisterGenerator(kPouch, PouchPicture);
    textures.RegisterGenerator(kNest, NestPicture);
    textures.RegisterGenerator(kGameOverLine, GameOverLinePicture);
    textures.RegisterGenerator(kLimitLine, LimitLinePicture);
    // Wrapped in a lambda because a generator takes no arguments; the skin colour is fixed here.
    textures.RegisterGenerator(kThrower, [] { return DinoPicture(engine::Color::Rgb(0x5cb85c)); });
    textures.RegisterGenerator(kPanel, PanelPicture);
}

}  // namespace art
