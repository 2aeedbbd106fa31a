/*
 * Holds what one tween does to its object or setter. Begin captures the starting state, Progress
 * turns elapsed time into a position within the current loop, and Apply eases that and writes the
 * result. The manager calls Begin once before the first Apply, and Release when the slot is to be
 * reused.
 */
#include "engine/tween/TweenRecord.h"

#include <cmath>

namespace engine {
namespace {

template <typename T>
T Interpolate(T from, T to, float t) {
    // Returns `to` itself at 1, as the arithmetic could miss it by a rounding error. Other values
    // are not clamped, so back eases can overshoot.
    return t == 1 ? to : from + (to - from) * t;
}

Vec2 PositionIn(const SceneObject& object, TweenSpace space) {
    return space == TweenSpace::World ? object.Position() : object.LocalPosition();
}

void Place(SceneObject& object, TweenSpace space, Vec2 position) {
    if (space == TweenSpace::World)
        object.SetPosition(position);
    else
        object.SetLocalPosition(position);
}

}  // namespace

void TweenRecord::Begin() {
    started = true;
    SceneObject* object = target.Get();
    // Without an object there is nothing to read; a value tween keeps the `from` it was given.
    if (!object) return;
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::MoveX:
            from = PositionIn(*object, space);
            break;
        case TweenKind::Path:
            path.Build(PositionIn(*object, space), points, pathKind);
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            from = object->LocalScale();
            break;
        case TweenKind::PunchPosition:
            from = object->LocalPosition();
            break;
        case TweenKind::Rotate:
            from.x = object->LocalRotation();
            break;
        case TweenKind::Value:
            break;
    }
}

float TweenRecord::Progress() const {
    // Also keeps the division below away from a zero duration.
    if (duration <= 0) return FinalProgress();
    const float loops = elapsed / duration;
    const float loop = std::floor(loops);
    // Odd loops of a yoyo run backward: with duration 2 and elapsed 2.5, loop 1 is a quarter done
    // and progress is 0.75.
    const bool backward = loopType == LoopType::Yoyo && static_cast<int64_t>(loop) % 2 == 1;
    const float within = loops - loop;
    return backward ? 1 - within : within;
}

float TweenRecord::FinalProgress() const {
    // An even number of yoyo loops ends back at the start: 2 loops finish at 0, 3 at 1.
    const bool comesBack = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    return comesBack ? 0 : 1;
}

bool TweenRecord::Finished() const {
    // A tween without duration finishes on its first step, even with endless loops. Otherwise 3
    // loops of 0.5 s finish at 1.5 s.
    return duration <= 0 || (loops >= 0 && elapsed >= duration * static_cast<float>(loops));
}

void TweenRecord::Apply(float progress) {
    const float eased = ApplyEase(ease, progress);
    // Handled before the object lookup, because a value tween may have no target.
    if (kind == TweenKind::Value) {
        if (setter) setter(Interpolate(from.x, to.x, eased));
        return;
    }
    SceneObject* object = target.Get();
    if (!object) return;
    switch (kind) {
        case TweenKind::Move:
            Place(*object, space, Interpolate(from, to, eased));
            break;
        case TweenKind::MoveX:
            // y is read afresh on each call, so something else can move the object vertically
            // meanwhile.
            Place(*object, space, {Interpolate(from.x, to.x, eased), PositionIn(*object, space).y});
            break;
        case TweenKind::Path:
            // PointAt clamps its fraction, so a back ease rests at the path's ends instead of
            // overshooting.
            Place(*object, space, path.PointAt(eased));
            break;
        case TweenKind::Scale:
            object->SetLocalScale(Interpolate(from, to, eased));
            break;
        case TweenKind::Rotate:
            object->SetLocalRotation(Interpolate(from.x, to.x, eased));
            break;
        case TweenKind::PunchPosition:
            // Takes the raw progress, since the curve eases each swing itself. At progress 1 the
            // offset is zero, which puts the object back at `from`.
            object->SetLocalPosition(from + punch.OffsetAt(progress, ease));
            break;
        case TweenKind::PunchScale:
            object->SetLocalScale(from + punch.OffsetAt(progress, ease));
            break;
        case TweenKind::Value:
            break;
    }
}

void TweenRecord::Release() {
    // The buffers stay with the slot for the next tween that takes it.
    TweenRecord fresh;
    // Moving keeps the allocated capacity and clear() drops the old points; the path holds its old
    // waypoints until the next Build. Everything else, callbacks included, returns to defaults.
    fresh.points = std::move(points);
    fresh.points.clear();
    fresh.path = std::move(path);
    *this = std::move(fresh);
}

}  // namespace engine
