#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
class TweenManager;
struct TweenRecord;

enum class LoopType { Restart, Yoyo };

// A handle to a tween of the current TweenManager. It is only an id: it stays safe to hold
// and to call after the tween has ended, when it reads as inactive and its setters do nothing.
// Setters change the tween, not the handle, and return it for chaining:
//   mTween = Tweens::MoveTo(obj, target, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
class Tween {
  public:
    Tween() = default;

    const Tween& SetEase(Ease ease) const;
    const Tween& SetDelay(float seconds) const;
    const Tween& SetLoops(int count, LoopType type = LoopType::Restart) const;  // -1: forever
    const Tween& SetTimeScale(float scale) const;
    // Runs on unscaled time: keeps going while the game time is stopped.
    const Tween& SetUnscaledTime(bool unscaled = true) const;
    // Ties a value tween to an object: it dies silently with it.
    const Tween& SetTarget(SceneObject& target) const;
    const Tween& OnComplete(std::function<void()> callback) const;

    // Ends the tween; with `complete` it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;   // not yet ended (waiting, running or paused)
    bool IsPlaying() const;  // active and not paused

  private:
    friend class TweenManager;
    Tween(uint32_t slot, uint32_t serial) : slot_(slot), serial_(serial) {}
    TweenRecord* Record() const;

    uint32_t slot_ = 0;
    uint32_t serial_ = 0;  // 0: no tween
};

}  // namespace engine
