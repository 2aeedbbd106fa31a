/*
 * Keeps one shared device record and finds the asset folder from the program's own location. The
 * first call to Device runs that search; SetScreen then overwrites just the screen fields.
 */
#include "engine/device/Device.h"

#include <system_error>

namespace engine {
namespace {

// Both relative to the program's folder; the build names them (installed share folder, build
// tree link).
constexpr const char* kInstalledAssets = ENGINE_INSTALLED_ASSET_DIR;
constexpr const char* kBuildTreeAssets = ENGINE_BUILD_TREE_ASSET_DIR;

// The error_code form makes a missing or unreadable path count as no folder instead of throwing.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

DeviceInfo& Device() {
    static DeviceInfo info = [] {
        DeviceInfo fresh;
        fresh.assetPath = AssetFolderBeside(ExecutableFolder()).string();
        return fresh;
    }();
    return info;
}

void SetScreen(int width, int height, int safeTop, int safeBottom) {
    DeviceInfo& device = Device();
    device.screenWidth = width;
    device.screenHeight = height;
    // The origin is at the bottom, so safeBottom becomes y: 1080x1920 with 100 hidden above and 50
    // below gives y 50, height 1770.
    device.safeArea = {0, static_cast<float>(safeBottom), static_cast<float>(width),
                       static_cast<float>(height - safeTop - safeBottom)};
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty folder makes the asset paths relative to the working directory.
    return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path AssetFolderBeside(const std::filesystem::path& programFolder) {
    const std::filesystem::path installed = (programFolder / kInstalledAssets).lexically_normal();
    if (IsFolder(installed)) return installed;
    const std::filesystem::path buildTree = programFolder / kBuildTreeAssets;
    return IsFolder(buildTree) ? buildTree : installed;
}

}  // namespace engine
