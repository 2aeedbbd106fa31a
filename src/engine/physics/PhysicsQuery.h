#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class SceneObject;

constexpr uint32_t kAllLayers = 0xffffffffu;

// What a query looks at. Built implicitly from a layer mask.
struct QueryFilter {
    QueryFilter() = default;
    QueryFilter(uint32_t mask) : layerMask(mask) {}  // NOLINT: a mask is the common case

    uint32_t layerMask = kAllLayers;
    bool hitTriggers = true;
    const Collider2D* ignore = nullptr;
};

// Result of a point query or a circle cast; empty (false) when nothing was found.
struct PhysicsHit {
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;
    Vec2 point;          // on the hit collider's surface; the queried point for a point query
    Vec2 normal;         // out of the hit collider at `point`
    float distance = 0;  // how far the cast circle travelled; 0 if it started overlapping
    Vec2 centroid;       // the cast circle's centre at impact

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
