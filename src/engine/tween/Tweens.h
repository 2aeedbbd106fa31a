#pragma once
#include <functional>
#include <span>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class SceneObject;

// Starts tweens on the current TweenManager. Each call returns a handle to adjust the new tween
// (ease, delay, loops, callbacks) before it first runs in the next manager update. Object tweens
// read their start from the object when they begin, after any delay, and die silently with it.
class Tweens {
  public:
    // `setter` receives the value each update; also serves colours, alphas and fill amounts.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);

    static Tween MoveTo(SceneObject& target, Vec2 to, float duration);
    static Tween LocalMoveTo(SceneObject& target, Vec2 to, float duration);
    static Tween LocalMoveX(SceneObject& target, float x, float duration);  // y left as it is

    // Along a path that starts at the object's position and runs through `points`.
    static Tween MovePath(SceneObject& target, std::span<const Vec2> points, float duration,
                          PathKind kind);
    static Tween LocalMovePath(SceneObject& target, std::span<const Vec2> points, float duration,
                               PathKind kind);

    static Tween ScaleTo(SceneObject& target, Vec2 to, float duration);         // local scale
    static Tween RotateTo(SceneObject& target, float degrees, float duration);  // local rotation

    // Shakes the local position or scale by `punch` and brings it back to where it started.
    static Tween PunchPosition(SceneObject& target, Vec2 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(SceneObject& target, Vec2 punch, float duration, int vibrato = 10,
                            float elasticity = 1);

    static void Kill(const SceneObject& target, bool complete = false);
    static void KillAll(bool complete = false);

  private:
    struct Started;
    static Started Start(TweenKind kind, float duration, SceneObject* target);
    static Tween Toward(SceneObject& target, TweenKind kind, TweenSpace space, Vec2 to,
                        float duration);
    static Tween Path(SceneObject& target, TweenSpace space, std::span<const Vec2> points,
                      float duration, PathKind kind);
    static Tween Punch(SceneObject& target, TweenKind kind, Vec2 punch, float duration, int vibrato,
                       float elasticity);
};

}  // namespace engine
