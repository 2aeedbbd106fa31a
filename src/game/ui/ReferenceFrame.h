#pragma once
// The 1080 x 1920 portrait frame the interface is laid out in, and how a popup body is kept to
// its 9:16 shape on screens of other proportions.
#include "engine/core/Math.h"

namespace engine {
class CanvasScaler;
class SceneObject;
class UiRect;
}  // namespace engine

namespace ReferenceFrame {

inline constexpr engine::Vec2 kSize{1080, 1920};

// The present screen against the frame: {width ÷ 1080, height ÷ 1920} (the `sx`, `sy` of the
// screens and the board).
engine::Vec2 ScreenRatio();
// True when the screen is relatively wider than 9:16, where eggs and characters grow.
bool WiderThanReference();
// Canvas scaler match for the present screen: 0 (match width) when the screen is taller than
// 9:16, otherwise 1 (match height).
float Match();
void MatchToScreen(engine::CanvasScaler& scaler);
// A length in screen pixels as units of the scaler's layout: divided by the ratio of the side
// the scaler matches. Without a scaler, the height is matched.
float PixelsToUnits(float pixels, const engine::CanvasScaler* scaler);
// The same for the canvas scaler on `object`.
float PixelsToUnits(float pixels, const engine::SceneObject& object);
// Sets up a screen's canvas: matches the scaler on `object` (when it has one) to the screen and
// gives the screen ratio, for the screen's `sx` and `sy`.
engine::Vec2 MatchCanvas(engine::SceneObject& object);
// Shrinks the rectangle's offsets so that it keeps a centred 9:16 shape; applied again it
// shrinks again.
void Fit(engine::UiRect& rect);
// The units taken off each end by Fit on a W x H screen (vertical when taller than 9:16).
int FitInset(int width, int height);

}  // namespace ReferenceFrame
