#pragma once
// The item pictures: the multiplier and sight icons beside the game-over line, the dark sweep
// that covers the used part of an item's time, and the bomb's blast.
#include "engine/render/DrawList.h"

namespace engine {
class Textures;
}

namespace art {

inline constexpr const char* kIconX2 = "art/items/icon_x2";
inline constexpr const char* kIconX3 = "art/items/icon_x3";
inline constexpr const char* kIconX4 = "art/items/icon_x4";
inline constexpr const char* kIconSight = "art/items/icon_sight";
inline constexpr const char* kIconMask = "art/items/icon_mask";
inline constexpr const char* kBoom = "art/items/boom";

enum class ItemIcon { X2, X3, X4, Sight };
engine::Image ItemIconPicture(ItemIcon icon);
engine::Image ItemIconMaskPicture();
engine::Image BoomPicture();

// Registers the pictures that are not registered yet.
void RegisterItemArt(engine::Textures& textures);

}  // namespace art
