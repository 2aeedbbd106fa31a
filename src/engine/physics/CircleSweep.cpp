#include "engine/physics/CircleSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kNoHit = std::numeric_limits<float>::infinity();

// First time >= 0 at which the ray o + t d enters the circle; kNoHit if it never does.
float RayCircle(Vec2 o, Vec2 d, Vec2 centre, float radius) {
    const Vec2 m = o - centre;
    const float b = Vec2::Dot(m, d);
    const float c = m.LengthSquared() - radius * radius;
    if (c <= 0) return 0;
    if (b > 0) return kNoHit;
    const float disc = b * b - c;
    if (disc < 0) return kNoHit;
    return -b - std::sqrt(disc);
}

// First time >= 0 at which the ray enters the axis-aligned box [-h, h]; kNoHit if it never does.
float RayBox(Vec2 o, Vec2 d, Vec2 h) {
    float enter = 0, leave = kNoHit;
    const float origin[2] = {o.x, o.y}, dir[2] = {d.x, d.y}, half[2] = {h.x, h.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(dir[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) return kNoHit;
            continue;
        }
        float t0 = (-half[axis] - origin[axis]) / dir[axis];
        float t1 = (half[axis] - origin[axis]) / dir[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return kNoHit;
    }
    return enter;
}

Vec2 ClampToBox(Vec2 p, Vec2 h) {
    return {Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y)};
}

// A circle that starts on the target's centre or surface has no outward direction: face the sweep.
Vec2 NormalOr(Vec2 v, Vec2 fallback) {
    return v.LengthSquared() > 1e-12f ? v.Normalized() : fallback;
}

}  // namespace

std::optional<SweepHit> SweepAgainstCircle(const CircleSweep& sweep, Vec2 centre, float radius) {
    const float t = RayCircle(sweep.origin, sweep.direction, centre, radius + sweep.radius);
    if (t == kNoHit || t > sweep.distance) return std::nullopt;
    const Vec2 centroid = sweep.origin + sweep.direction * t;
    const Vec2 normal = NormalOr(centroid - centre, -sweep.direction);
    return SweepHit{t, centre + normal * radius, normal};
}

std::optional<SweepHit> SweepAgainstBox(const CircleSweep& sweep, Vec2 centre, Vec2 halfSize,
                                        float angle) {
    // Work in the box's frame, where the grown box is two crossed boxes and four corner circles.
    const float degrees = angle * kRadToDeg;
    const Vec2 o = Vec2::Rotate(sweep.origin - centre, -degrees);
    const Vec2 d = Vec2::Rotate(sweep.direction, -degrees);
    const Vec2 h = halfSize;
    const float r = sweep.radius;
    float t = std::min(RayBox(o, d, {h.x + r, h.y}), RayBox(o, d, {h.x, h.y + r}));
    for (Vec2 corner : {Vec2{h.x, h.y}, Vec2{-h.x, h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, -h.y}})
        t = std::min(t, RayCircle(o, d, corner, r));
    if (t == kNoHit || t > sweep.distance) return std::nullopt;
    const Vec2 centroid = o + d * t;
    const Vec2 closest = ClampToBox(centroid, h);
    const Vec2 normal = NormalOr(centroid - closest, -d);
    return SweepHit{t, centre + Vec2::Rotate(closest, degrees), Vec2::Rotate(normal, degrees)};
}

}  // namespace engine
