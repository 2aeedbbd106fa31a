#pragma once
#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"

// Shakes the camera it sits on: pushes of the grid and the end of a game.
class CameraEffect : public engine::Component {
  public:
    static inline engine::Weak<CameraEffect> instance;
    // Found in the loaded scene on first use.
    static CameraEffect* Instance();

    static constexpr float kShakeSeconds = 1.5f;
    static constexpr float kShakeSwing = 0.3f;  // sideways, world units
    static constexpr int kShakeSwings = 10;

    std::optional<engine::Tween> mTween;  // the running shake; empty when none

    // A sideways shake ending centred at x = 0. `action` runs right after it starts and
    // `actionEnd` when it ends; while one runs, a new request is dropped with its callbacks.
    void EffCamera(std::function<void()> actionEnd = {}, std::function<void()> action = {});
    bool IsShaking() const { return mTween && mTween->IsPlaying(); }
};
