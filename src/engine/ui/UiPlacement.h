#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// Where an interface element sits on the screen: its own units map to screen pixels
// (bottom-left origin, like touches) by `origin + local * scale`.
struct UiPlacement {
    Vec2 origin;            // screen pixel of the element's pivot
    Vec2 scale{1, 1};       // screen pixels per local unit on each axis
    Rect local;             // the element's rectangle in its own units, pivot at (0, 0)
    float canvasScale = 1;  // pixels per canvas unit, without any element's own scale

    Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    Vec2 FromScreen(Vec2 p) const {
        return {scale.x != 0 ? (p.x - origin.x) / scale.x : 0,
                scale.y != 0 ? (p.y - origin.y) / scale.y : 0};
    }
    // A local rectangle in screen pixels, bottom-left origin; mirrored scales still give a
    // positive size.
    Rect ToScreen(const Rect& r) const {
        const Vec2 a = ToScreen(Vec2{r.x, r.y});
        const Vec2 b = ToScreen(Vec2{r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    Rect Screen() const { return ToScreen(local); }
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
