#pragma once
#include "engine/scene/Component.h"

// The bomb's blast as it plays: the fireball swells out of the bomb and fades before its
// effect object goes back to the pool.
class ExplosionBurst : public engine::Component {
  public:
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kFadeDelay = 0.15f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kStartScale = 0.35f;

  protected:
    void OnActivate() override;
};
