/*
 * Forwards the screen size and safe area from Device() on each call, keeping no copy.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/device/Device.h"

namespace engine {

class Screen {
  public:
    static int Width() { return Device().screenWidth; }
    static int Height() { return Device().screenHeight; }
    static Rect SafeArea() { return Device().safeArea; }
};

}  // namespace engine
