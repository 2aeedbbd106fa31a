#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class SceneObject;

// Runs every tween once per frame. The engine owns one and makes it current; game code reaches
// it through the Tweens facade and Tween handles.
//
// Tweens created during an update (from a setter or a completion callback) start with the next
// update; tweens may be killed at any time, including from their own callbacks.
class TweenManager {
  public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    static TweenManager* Current() { return current_; }
    static void SetCurrent(TweenManager* manager) { current_ = manager; }

    void Update(float scaledDelta, float unscaledDelta);

    void KillAll(bool complete = false);
    void KillTweensOf(const SceneObject& target, bool complete = false);
    size_t ActiveCount() const;

  private:
    friend class Tween;
    friend class Tweens;

    // A fresh tween waiting for the next update; the caller fills in its kind and values.
    Tween Create(float duration);
    TweenRecord* Find(const Tween& handle) const;
    void Kill(TweenRecord& record, bool complete);
    void Step(TweenRecord& record, float scaledDelta, float unscaledDelta);
    void Finish(TweenRecord& record);
    void AdmitPending();
    void RemoveDead();
    template <typename Visit>
    void ForEachAlive(Visit visit);

    static inline TweenManager* current_ = nullptr;
    static inline uint32_t nextSerial_ = 1;

    // Records never move, so a callback may run while new tweens are being created.
    std::vector<std::unique_ptr<TweenRecord>> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> running_;
    std::vector<uint32_t> pending_;
    int busy_ = 0;  // updates and completions under way
};

}  // namespace engine
