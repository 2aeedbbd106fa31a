#pragma once
// Small drawing helpers for the pictures made in code: pixels blended over what is there,
// anti-aliased coverage from signed distances, and a few shapes.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace art {

engine::Image Blank(int width, int height);
engine::Color Mix(engine::Color a, engine::Color b, float t);
engine::Color Shade(engine::Color c, float factor);  // scales the colour, keeps alpha
float SmoothStep(float edge0, float edge1, float x);
// How much of a pixel lies inside a shape whose signed distance (pixels, negative inside) is d.
float Coverage(float d);

// Blends `c` over the pixel, weighted by `amount` (0..1).
void Blend(engine::Image& image, int x, int y, engine::Color c, float amount = 1);

// Runs `paintRow` for every row of a picture, large pictures spread over a few threads: the art
// is drawn while the player waits for a screen. A row may only write its own pixels.
void ForEachRow(int width, int height, const std::function<void(int y)>& paintRow);

// Runs `paint` for every pixel with its centre in picture units: x right, y up, both -1..1 over
// the picture's width and height. `paint` returns the colour (alpha included) to blend there.
void PaintUnit(engine::Image& image, const std::function<engine::Color(engine::Vec2)>& paint);

// Signed distance from `p` to a segment of half-thickness `radius` (a capsule).
float CapsuleDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius);

// A glyph ("x" for times, "2", "3", "4") of 5 x 7 cells drawn in smooth strokes of `color`, its
// cells `cell` pixels wide, with its top-left corner at (left, top) in pixel rows from the top.
void DrawGlyph(engine::Image& image, char glyph, int left, int top, int cell, engine::Color color);
int GlyphWidth(int cell);

}  // namespace art
