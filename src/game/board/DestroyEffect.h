#pragma once
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

// An effect object that puts itself back in its pool half a second after it is told to, or
// after DESTROY_EFFECT while it is active.
class DestroyEffect : public engine::Component {
  public:
    static constexpr float kLifeSeconds = 0.5f;

    void DeactiveEffect();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    engine::Sequence DeactiveAfterLife();
};
