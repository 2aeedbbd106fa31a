#pragma once
#include "engine/backend/PixelGrid.h"

namespace engine {

// Turning a sprite's picture on the CPU as SDL's software renderer turns it, to the same pixels.
// SDL makes two pictures of its own for every turned draw and filters at about 25 ns a pixel, so
// the dinosaurs' few dozen small turned parts took a fifth of a frame; this fills a picture the
// caller keeps, at a few nanoseconds a pixel. Angles are in degrees, clockwise on the screen.

// The box, in whole pixels from the picture's top-left corner, that a width x height picture
// turned about `center` (from that corner) reaches.
struct TurnedBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
TurnedBox TurnedBounds(int width, int height, double degrees, double centerX, double centerY);

// SDL turns a right angle (and none at all) by moving pixels instead, which these do not mimic.
bool IsRightAngle(double degrees);

// Fills box.width x box.height of `out` with `source` flipped, then turned about `center`,
// filtered bilinearly; the pixels the turned picture does not reach are 0. `degrees` is not a
// right angle.
void TurnPicture(const PixelGrid& source, double degrees, bool flipX, bool flipY, double centerX,
                 double centerY, const TurnedBox& box, const PixelGrid& out);

}  // namespace engine
