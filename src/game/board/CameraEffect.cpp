/*
 * Plays the shake as a single path tween held in mTween, which is also what turns away overlapping
 * requests. The component is searched for again whenever the weak reference has gone empty, as
 * after a scene change.
 */
#include "game/board/CameraEffect.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/flow/SceneSearch.h"

CameraEffect* CameraEffect::Instance() {
    if (!instance) instance = FindInScene<CameraEffect>();
    return instance.Get();
}

void CameraEffect::EffCamera(std::function<void()> actionEnd, std::function<void()> action) {
    if (IsShaking()) return;
    std::array<engine::Vec2, 3 * kShakeSwings> points;
    // Each swing goes right, left and back to the centre, so the 30 points end at x = 0.
    for (int i = 0; i < kShakeSwings; ++i) {
        points[3 * i] = {kShakeSwing, 0};
        points[3 * i + 1] = {-kShakeSwing, 0};
        points[3 * i + 2] = {0, 0};
    }
    mTween = engine::Tweens::MovePath(Object(), points, kShakeSeconds, engine::PathKind::CatmullRom)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this, actionEnd = std::move(actionEnd)] {
                     if (actionEnd) actionEnd();
                     mTween.reset();
                 });
    if (action) action();
}
