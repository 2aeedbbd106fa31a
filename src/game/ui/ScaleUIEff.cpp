/*
 * Chains two tweens, out to the target and back, the second started when the first completes; the
 * resting scale is read in OnCreate, which must come before OnActivate overwrites it.
 */
#include "game/ui/ScaleUIEff.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

void ScaleUIEff::OnCreate() {
    defauftScale = Object().LocalScale();
}

void ScaleUIEff::OnActivate() {
    Object().SetLocalScale(startScale);
    ScaleUI(targetSacle, time);
}

void ScaleUIEff::ScaleUI(engine::Vec2 targetScale, float duration) {
    tween.Kill(false);
    engine::SceneObject& object = Object();
    // The return scale is copied into the callback here, so a later change to defauftScale does
    // not affect this run.
    tween = engine::Tweens::ScaleTo(object, targetScale, duration)
                .SetUnscaledTime()
                .OnComplete([&object, back = defauftScale] {
                    engine::Tweens::ScaleTo(object, back, kReturnTime).SetUnscaledTime();
                });
}
