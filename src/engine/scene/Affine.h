/*
 * Composes, applies and inverts 2D transforms stored as two axis columns and a translation.
 */
#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// 2D affine transform: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then translates. With 90 degrees and scale (2, 1), point (1, 0)
    // lands at (0, 2) plus t.
    static Affine Trs(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right-hand transform applies first, so a parent goes on the left.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyInverse(Vec2 p) const {
        const float det = a * d - b * c;
        // A zero scale on either axis cannot be inverted; the result is then a default Vec2.
        if (std::abs(det) < 1e-12f) return {};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

}  // namespace engine
