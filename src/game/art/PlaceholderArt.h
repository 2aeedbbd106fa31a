#pragma once
// Pictures drawn in code until the painted art exists. Each is registered by name with the
// renderer's textures and made the first time something draws it.
#include <string>

namespace engine {
class Textures;
}

namespace art {

inline constexpr const char* kBackground = "art/placeholder/background";
inline constexpr const char* kWall = "art/placeholder/wall";
inline constexpr const char* kBomb = "art/placeholder/bomb";
inline constexpr const char* kCharacterEgg = "art/placeholder/character_egg";
inline constexpr const char* kBadgePush = "art/placeholder/badge_push";
inline constexpr const char* kBadgeX2 = "art/placeholder/badge_x2";
inline constexpr const char* kBadgeX3 = "art/placeholder/badge_x3";
inline constexpr const char* kBadgeX4 = "art/placeholder/badge_x4";
inline constexpr const char* kBadgeSight = "art/placeholder/badge_sight";
inline constexpr const char* kSlingshot = "art/placeholder/slingshot";
inline constexpr const char* kBand = "art/placeholder/band";
inline constexpr const char* kPouch = "art/placeholder/pouch";
inline constexpr const char* kNest = "art/placeholder/nest";
inline constexpr const char* kGameOverLine = "art/placeholder/line_game_over";
inline constexpr const char* kLimitLine = "art/placeholder/line_limit";
inline constexpr const char* kThrower = "art/placeholder/dino_thrower";
inline constexpr const char* kPanel = "art/placeholder/panel";

// The shell of colour slot 0..8, whole and broken.
std::string EggTexture(int slot);
std::string BrokenEggTexture(int slot);

void RegisterPlaceholderArt(engine::Textures& textures);

}  // namespace art
