#include "engine/device/Device.h"

namespace engine {

DeviceInfo& Device() {
    static DeviceInfo info = [] {
        DeviceInfo fresh;
        fresh.assetPath = ENGINE_DEFAULT_ASSET_DIR;
        return fresh;
    }();
    return info;
}

void SetScreen(int width, int height, int safeTop, int safeBottom) {
    DeviceInfo& device = Device();
    device.screenWidth = width;
    device.screenHeight = height;
    device.safeArea = {0, static_cast<float>(safeBottom), static_cast<float>(width),
                       static_cast<float>(height - safeTop - safeBottom)};
}

}  // namespace engine
