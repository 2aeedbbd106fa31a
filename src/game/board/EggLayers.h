#pragma once
// Physics layers and tags an egg moves between as it changes role.
#include <string>

namespace EggLayers {
constexpr int Default = 0;      // breaking
constexpr int Egg = 9;          // fixed in the grid
constexpr int EggShoot = 11;    // loaded or flying
constexpr int ItemEggFly = 12;  // carried by the Pteranodon
constexpr int Item = 13;        // loaded or flying with an item style

// Names the four layers in the physics layer table; safe to call more than once.
void Register();
}  // namespace EggLayers

namespace EggTags {
inline const std::string Untagged = "Untagged";
inline const std::string Egg = "Egg";
inline const std::string EggShoot = "EggShoot";
inline const std::string Item = "Item";
inline const std::string ItemEggFly = "ItemEggFly";
inline const std::string WallTop = "WallTop";
}  // namespace EggTags
