#pragma once
// The play-screen backgrounds the shop offers, drawn in code: each a landscape of its own under
// a sky of its own, at full size behind the board and small for the shop's entries. Their names
// are the ones the character data asset gives as `imageBgr` and `imageBgrinShop`.
#include <string>

#include "engine/render/DrawList.h"

namespace engine {
class Textures;
}

namespace art {

// The landscapes, by background id 1..kBackgroundCount.
inline constexpr int kBackgroundCount = 5;

std::string BackgroundTexture(int id);
std::string ShopBackgroundTexture(int id);
// The picture of background `id` at that pixel size; ids outside the landscapes get the first.
engine::Image BackgroundPicture(int id, int width, int height);

void RegisterBackgroundArt(engine::Textures& textures);

}  // namespace art
