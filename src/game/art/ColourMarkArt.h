#pragma once
// The colour-blind aid's marks: one simple white shape with a dark edge per egg colour, so no
// two colours are told apart by hue alone.
#include <string>

#include "engine/render/DrawList.h"

namespace art {

// Slot 0..8: dot, triangle, square, diamond, plus, cross, ring, two bars, star.
engine::Image ColourMarkPicture(int slot);
// The texture name of slot's mark, registered with the running renderer on first use.
std::string ColourMarkTexture(int slot);

}  // namespace art
