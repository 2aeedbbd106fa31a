#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class SceneObject;

// A touch between two colliders as seen from one of them. Handed to OnContact of every live
// component on that collider's object after the physics step in which the touch began; the
// pointers are valid for the call.
struct Contact {
    Collider2D* collider = nullptr;       // this object's collider
    Collider2D* otherCollider = nullptr;  // the one it touched
    SceneObject* otherObject = nullptr;
    std::array<Vec2, 2> points{};  // world positions where the shapes meet
    int pointCount = 0;            // 0 for triggers
    Vec2 normal;                   // from the other collider towards this one
    bool isTrigger = false;
};

}  // namespace engine
