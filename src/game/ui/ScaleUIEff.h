#pragma once
// Pops an interface element in each time it becomes active: from startScale up to targetSacle,
// then back to the scale it was made with. Runs on unscaled time so it plays over a stopped game.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class ScaleUIEff : public engine::Component {
  public:
    engine::Vec2 startScale{0, 0};
    engine::Vec2 targetSacle{1.2f, 1.2f};
    float time = 0.3f;
    engine::Vec2 defauftScale{1, 1};
    engine::Tween tween;

    // Stops the running first step (without completing it) and starts a new one towards
    // `targetScale`; the return to defauftScale follows it.
    void ScaleUI(engine::Vec2 targetScale, float duration);

    static constexpr float kReturnTime = 0.3f;

  protected:
    void OnCreate() override;
    void OnActivate() override;
};
