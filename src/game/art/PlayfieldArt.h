#pragma once
// The pictures around the eggs: the slingshot and its band, the places of the loaded and the
// next egg, the two lines across the field, the little dinosaurs and the score panel.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace art {

engine::Image SlingshotPicture();
engine::Image BandPicture();
engine::Image PouchPicture();
engine::Image NestPicture();
engine::Image GameOverLinePicture();
engine::Image LimitLinePicture();
engine::Image DinoPicture(engine::Color skin);
engine::Image PanelPicture();

}  // namespace art
