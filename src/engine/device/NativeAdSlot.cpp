#include "engine/device/NativeAdSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Device.h"

namespace engine {
namespace {

// Sizes come from the plug-in: anything not a length on this screen is taken as none.
float Length(float value, float limit) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, limit) : 0.0f;
}

}  // namespace

Rect NativeAdSlot(Vec2 size) {
    const DeviceInfo& device = Device();
    const float width = Length(size.x, static_cast<float>(device.screenWidth));
    const float height = Length(size.y, device.safeArea.height);
    return {(static_cast<float>(device.screenWidth) - width) / 2, device.safeArea.y, width, height};
}

}  // namespace engine
