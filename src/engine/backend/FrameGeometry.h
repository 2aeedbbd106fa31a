#pragma once
// Where the software renderer's draws land in frame pixels, and how the screen fits a window.
#include <optional>

#include "engine/backend/ChangedRegions.h"
#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Rect;

namespace engine {

// A command's clip in frame pixels: rounded to whole screen pixels, then scaled outward.
PixelRect ClipArea(const Rect& clip, float scale);

// Every command sets its own clip, so one never leaks into the next: its own cut, within the
// region of the frame being drawn again (none when the whole frame is).
void SetClip(SDL_Renderer* renderer, const std::optional<Rect>& clip, float scale,
             const PixelRect* region);

// Frame pixels from left to right and top to bottom, outward, with a pixel more on each side for
// the renderer's rounding; a value that is not a number reaches everywhere.
PixelRect Reach(float left, float top, float right, float bottom);

// The pixels a blit or fill of the software renderer lands on: it cuts the corner and the size
// of its quad to whole pixels, toward zero, and draws a stretch inside them.
PixelRect Landing(const SDL_FRect& target);

// A value within a thousandth of a whole number taken as that number.
float SnapNearWhole(float v);

// The renderer cuts a position or size to whole pixels; below zero it may round either way, so
// there the exact value stands for it.
float WholeOrExact(float v);

// The largest rectangle of the screen's shape that fits in an output of width x height, centred.
SDL_Rect FitScreen(int screenWidth, int screenHeight, int width, int height, float& scale);

}  // namespace engine
