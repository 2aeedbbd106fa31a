#pragma once
// Where the advertising plug-in puts a native advertisement. The plug-in is told only which
// advertisement to show, not where, so the plug-in and the screens that leave room for it both
// place it by this one rule: centred across the screen, resting on the bottom of the safe area.
#include "engine/core/Math.h"

namespace engine {

// An advertisement of `size` pixels on the present device (cut to the screen's width and the safe
// area's height), in screen pixels with the origin at the bottom-left corner.
Rect NativeAdSlot(Vec2 size);

}  // namespace engine
