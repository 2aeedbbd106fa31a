/*
 * Forwards each call on a handle to the record it names in the current manager. The lookup is
 * repeated on every call and its pointer is not kept, because a slot can pass to another tween
 * once this one ends.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

TweenRecord* Tween::Record() const {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Find(*this) : nullptr;
}

const Tween& Tween::SetEase(Ease ease) const {
    if (auto* r = Record()) r->ease = ease;
    return *this;
}

const Tween& Tween::SetDelay(float seconds) const {
    if (auto* r = Record()) r->delay = seconds;
    return *this;
}

const Tween& Tween::SetLoops(int count, LoopType type) const {
    if (auto* r = Record()) {
        // Any negative count becomes -1, and 0 is raised to 1.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

const Tween& Tween::SetTimeScale(float scale) const {
    // A scale of 0 freezes the tween. The scale also applies to the delay, so at 2 a delay of 1 s
    // lasts half a second.
    if (auto* r = Record()) r->timeScale = std::max(scale, 0.0f);
    return *this;
}

const Tween& Tween::SetUnscaledTime(bool unscaled) const {
    if (auto* r = Record()) r->unscaled = unscaled;
    return *this;
}

const Tween& Tween::SetTarget(SceneObject& target) const {
    if (auto* r = Record()) {
        r->target = &target;
        // KillTweensOf checks this flag before it compares objects.
        r->hasTarget = true;
    }
    return *this;
}

const Tween& Tween::OnComplete(std::function<void()> callback) const {
    if (auto* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    // A record was found, so Current() cannot be null here.
    if (auto* r = Record()) TweenManager::Current()->Kill(*r, complete);
}

void Tween::Pause() const {
    if (auto* r = Record()) r->paused = true;
}

void Tween::Play() const {
    if (auto* r = Record()) r->paused = false;
}

bool Tween::IsActive() const {
    // Already false inside the tween's own OnComplete, since Finish marks the record dead before
    // calling it.
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && !r->paused;
}

}  // namespace engine
