#pragma once
// Exact sweeps of a moving circle against circles and boxes, done as a ray against the target
// grown by the moving circle's radius. Box2D's own shape cast stops a skin short of polygons and
// reports nothing when the shapes already overlap; these report an overlap as a hit at distance 0.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct CircleSweep {
    Vec2 origin;
    float radius = 0;
    Vec2 direction;  // unit length
    float distance = 0;
};

struct SweepHit {
    float distance = 0;  // how far the circle's centre travelled
    Vec2 point;          // on the target's surface
    Vec2 normal;         // out of the target, towards the circle
};

std::optional<SweepHit> SweepAgainstCircle(const CircleSweep& sweep, Vec2 centre, float radius);
// A box of `halfSize` centred on `centre`, turned by `angle` radians.
std::optional<SweepHit> SweepAgainstBox(const CircleSweep& sweep, Vec2 centre, Vec2 halfSize,
                                        float angle);

}  // namespace engine
