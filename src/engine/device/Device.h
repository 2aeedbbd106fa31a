#pragma once
// Facts about the device the game runs on, filled in once at boot by the program or a test.
#include <filesystem>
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
    // Folder that holds data/, sounds/, art/ and fonts; by default the one found beside the
    // running program (AssetFolderBeside).
    std::string assetPath;
};

DeviceInfo& Device();

// Sets the screen and a safe area that hides `safeTop` and `safeBottom` pixels.
void SetScreen(int width, int height, int safeTop, int safeBottom);

// The folder of the running program's file, links resolved; empty when the system cannot say.
std::filesystem::path ExecutableFolder();

// Where the assets of a program in `programFolder` live: the installed layout's share folder
// when it is there, else the build tree's link to the source assets. When neither exists, the
// installed place, so that a message about it names where the assets were expected.
std::filesystem::path AssetFolderBeside(const std::filesystem::path& programFolder);

}  // namespace engine
