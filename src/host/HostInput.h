#pragma once
// What the host's own screens read of the frame's input.
#include <optional>

#include "engine/core/Math.h"

namespace host {

// The first touch that began this frame, in top-left screen pixels.
std::optional<engine::Vec2> TapThisFrame();

}  // namespace host
