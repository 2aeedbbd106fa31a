/*
 * Returns an effect to its pool after a delay, started by a direct call or by the DESTROY_EFFECT
 * event. Listening is tied to activation, so an effect resting in the pool does not answer the
 * event.
 */
#include "game/board/DestroyEffect.h"

#include "engine/scene/SceneObject.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/ObjectPoolExtensions.h"

void DestroyEffect::OnActivate() {
    EventDispatcher::Instance().AddListener(EventKey::DESTROY_EFFECT, this,
                                            &DestroyEffect::DeactiveEffect);
}

void DestroyEffect::OnDeactivate() {
    EventDispatcher::Instance().RemoveListener(EventKey::DESTROY_EFFECT, this,
                                               &DestroyEffect::DeactiveEffect);
}

void DestroyEffect::DeactiveEffect() {
    StartSequence(DeactiveAfterLife());
}

engine::Sequence DestroyEffect::DeactiveAfterLife() {
    co_await engine::Wait(kLifeSeconds);
    Object().SetActive(false);
    Recycle(&Object());
}
