#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class World;
class UiCanvas;
class UiRect;

// Shorthands for scene builders.

// A root object with a UiRect, a UiCanvas and a CanvasScaler.
UiCanvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0,
                       Vec2 referenceResolution = {1080, 1920}, float matchWidthOrHeight = 0);
// A child object of `parent` with a UiRect (default anchors: centred, 100 x 100 units).
UiRect& CreateUiObject(UiRect& parent, std::string name);

}  // namespace engine
