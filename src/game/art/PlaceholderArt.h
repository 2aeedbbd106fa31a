#pragma once
// Pictures drawn in code until the painted art exists. Each is registered by name with the
// renderer's textures and made the first time something draws it.
namespace engine {
class Textures;
}

namespace art {

inline constexpr const char* kBackground = "art/placeholder/background";
inline constexpr const char* kWall = "art/placeholder/wall";

void RegisterPlaceholderArt(engine::Textures& textures);

}  // namespace art
