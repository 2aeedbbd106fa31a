#pragma once
// A small round bird perched with its feet on the picture's bottom edge, for the result screen
// to set on the top edge of the advertisement.
#include "engine/render/DrawList.h"

namespace art {

// 240 x 200 pixels: twice its size on the 1080-wide reference.
engine::Image PerchedBirdPicture(bool facingLeft);

}  // namespace art
