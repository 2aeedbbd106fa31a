#pragma once
// Conversions between the engine's math and Box2D's, for the physics sources only.
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine
