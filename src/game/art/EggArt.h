#pragma once
// The egg pictures: nine shell colours, their broken shells, the bomb, the character egg and the
// item badges.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace art {

inline constexpr int kEggColourCount = 9;

// Shell colour of colour slot `slot` (0..8): red, orange, yellow, green, sky, blue, purple,
// pink, white.
engine::Color EggColour(int slot);

engine::Image EggPicture(int slot);
engine::Image BrokenEggPicture(int slot);
engine::Image BombPicture();
engine::Image CharacterEggPicture();

enum class Badge { Push, X2, X3, X4, Sight };
engine::Image BadgePicture(Badge badge);

}  // namespace art
