#pragma once
// Facts about the device the game runs on, filled in once at boot by the program or a test.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct DeviceInfo {
    int screenWidth = 1080;
    int screenHeight = 1920;
    // In pixels with the origin at the bottom-left corner, like touch positions.
    Rect safeArea{0, 0, 1080, 1920};
    // System language as a name ("English", "Vietnamese", ...).
    std::string language = "English";
    std::string uniqueIdentifier = "desktop-device";
    // Folder for saved data; created by the program before the game starts.
    std::string persistentDataPath;
    // Folder that holds data/, sounds/, art/ and fonts; by default the build's asset folder.
    std::string assetPath;
};

DeviceInfo& Device();

// Sets the screen and a safe area that hides `safeTop` and `safeBottom` pixels.
void SetScreen(int width, int height, int safeTop, int safeBottom);

}  // namespace engine
