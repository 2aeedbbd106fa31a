/*
 * Turns each animation request into a filled-in record held by the current TweenManager and
 * returns a handle to it. The calls for objects pick a kind and a space and pass through Toward,
 * Path or Punch, which share Start for getting the record; Value calls Start itself. Nothing moves
 * here, and the starting values of object tweens stay unset because the record reads them from the
 * target when it begins. With no manager running, a creating call logs an error and returns a
 * default handle, while the kill calls do nothing.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Pairs the caller's handle with the record still to be filled in. A null record means that no
// manager was running, so callers test it before writing. The pointer is used at once and not
// kept, since the slot behind it is reused after the tween ends.
struct Tweens::Started {
    Tween handle;
    TweenRecord* record = nullptr;
};

Tweens::Started Tweens::Start(TweenKind kind, float duration, SceneObject* target) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        LogError("[Tween] No tween manager is running; the tween is ignored");
        return {};
    }
    const Tween handle = manager->Create(duration);
    // The result is used unchecked, which relies on Find knowing a handle that Create has just
    // returned.
    TweenRecord* record = manager->Find(handle);
    record->kind = kind;
    // hasTarget stays true when the weak reference empties. TargetLost can then tell a tween whose
    // object has died from a Value tween, which had no object to begin with.
    if (target) {
        record->target = target;
        record->hasTarget = true;
    }
    return {handle, record};
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto [handle, record] = Start(TweenKind::Value, duration, nullptr);
    if (record) {
        // Single numbers travel in the x of the two vectors. This is the one kind whose start is
        // set here, as there is no object to read it from.
        record->from.x = from;
        record->to.x = to;
        record->setter = std::move(setter);
    }
    return handle;
}

Tween Tweens::Toward(SceneObject& target, TweenKind kind, TweenSpace space, Vec2 to,
                     float duration) {
    auto [handle, record] = Start(kind, duration, &target);
    if (record) {
        record->space = space;
        record->to = to;
    }
    return handle;
}

Tween Tweens::MoveTo(SceneObject& target, Vec2 to, float duration) {
    return Toward(target, TweenKind::Move, TweenSpace::World, to, duration);
}

Tween Tweens::LocalMoveTo(SceneObject& target, Vec2 to, float duration) {
    return Toward(target, TweenKind::Move, TweenSpace::Local, to, duration);
}

Tween Tweens::LocalMoveX(SceneObject& target, float x, float duration) {
    // The 0 merely fills the vector; a MoveX tween uses x alone.
    return Toward(target, TweenKind::MoveX, TweenSpace::Local, {x, 0}, duration);
}

Tween Tweens::Path(SceneObject& target, TweenSpace space, std::span<const Vec2> points,
                   float duration, PathKind kind) {
    auto [handle, record] = Start(TweenKind::Path, duration, &target);
    if (record) {
        record->space = space;
        record->pathKind = kind;
        // Copied because a span does not own its points and the caller's array may be gone by the
        // first update. The curve waits until the object's position is read, as that is where the
        // path starts.
        record->points.assign(points.begin(), points.end());
    }
    return handle;
}

Tween Tweens::MovePath(SceneObject& target, std::span<const Vec2> points, float duration,
                       PathKind kind) {
    return Path(target, TweenSpace::World, points, duration, kind);
}

Tween Tweens::LocalMovePath(SceneObject& target, std::span<const Vec2> points, float duration,
                            PathKind kind) {
    return Path(target, TweenSpace::Local, points, duration, kind);
}

Tween Tweens::ScaleTo(SceneObject& target, Vec2 to, float duration) {
    return Toward(target, TweenKind::Scale, TweenSpace::Local, to, duration);
}

Tween Tweens::RotateTo(SceneObject& target, float degrees, float duration) {
    return Toward(target, TweenKind::Rotate, TweenSpace::Local, {degrees, 0}, duration);
}

Tween Tweens::Punch(SceneObject& target, TweenKind kind, Vec2 punch, float duration, int vibrato,
                    float elasticity) {
    auto [handle, record] = Start(kind, duration, &target);
    // The curve is built for this duration, so the same value goes to both the record and the
    // curve.
    if (record) record->punch = PunchCurve(punch, duration, vibrato, elasticity);
    return handle;
}

Tween Tweens::PunchPosition(SceneObject& target, Vec2 punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(target, TweenKind::PunchPosition, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(SceneObject& target, Vec2 punch, float duration, int vibrato,
                         float elasticity) {
    return Punch(target, TweenKind::PunchScale, punch, duration, vibrato, elasticity);
}

void Tweens::Kill(const SceneObject& target, bool complete) {
    if (auto* manager = TweenManager::Current()) manager->KillTweensOf(target, complete);
}

void Tweens::KillAll(bool complete) {
    if (auto* manager = TweenManager::Current()) manager->KillAll(complete);
}

}  // namespace engine
