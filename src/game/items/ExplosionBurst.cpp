/*
 * Restarts the blast on each activation, from a small opaque picture that grows and fades.
 */
#include "game/items/ExplosionBurst.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

void ExplosionBurst::OnActivate() {
    engine::SceneObject& object = Object();
    // A reused object may still carry tweens from its last showing, which would fight the new ones
    // over scale and alpha.
    engine::Tweens::Kill(object);
    object.SetLocalScale({kStartScale, kStartScale});
    engine::Tweens::ScaleTo(object, {1, 1}, kGrowSeconds).SetEase(engine::Ease::OutQuad);
    auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    sprite->color.a = 1;
    // The fade overlaps the second half of the growth and ends at 0.45 s. Naming the object as its
    // target lets the Kill above find it.
    engine::Tweens::Value(1, 0, kFadeSeconds, [sprite](float alpha) { sprite->color.a = alpha; })
        .SetDelay(kFadeDelay)
        .SetTarget(object);
}
