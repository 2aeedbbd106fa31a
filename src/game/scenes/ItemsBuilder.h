#pragma once
// The item controller of the play scene with its icons, its countdown or clock text, the bomb's
// blast and the Pteranodon.
#include "engine/core/Math.h"

namespace engine {
class World;
}
class Board;
class ItemController;
struct HudParts;

struct ItemSettings {
    float mTimeSpawn = 40;       // seconds between Pteranodons
    float mDefaultDuration = 7;  // seconds of a Pteranodon's flight up the screen
    int mLayerItemEgg = 29;      // the carried egg hangs behind the flyer's legs and wings
    int pteranodonOrder = 30;    // sorting order of the flyer's first part
    engine::Vec2 carryPoint{0, -0.55f};
    float iconSize = 100;  // interface units
    float countDownFontSize = 56;
    float countDownWidth = 220;
    float countDownGap = 16;  // between the count and the pause button
    float boomSize = 4.6f;    // world units: the bomb's two rings of eggs
    int boomOrder = 60;
};

ItemController& BuildItems(engine::World& world, const ItemSettings& settings, const HudParts& hud,
                           const Board& board);
