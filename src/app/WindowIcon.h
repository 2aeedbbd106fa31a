#pragma once
// The window's icon: the game's own, kept among its assets (the 128 pixel one of the icons that
// packaging/icon/MakeIcon.cpp draws for the desktop's icon theme).
#include <filesystem>
#include <optional>

#include "engine/render/DrawList.h"

namespace app {

inline constexpr const char* kWindowIconFile = "icon/eggsling.png";

// The icon under `assetFolder`, or nothing (said in the log) when it cannot be read as a picture.
std::optional<engine::Image> LoadWindowIcon(const std::filesystem::path& assetFolder);

}  // namespace app
