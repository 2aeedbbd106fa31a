#pragma once
// The splash screen's own picture and bar: shown at once, then the home scene loads behind it
// and replaces it.
#include "engine/scene/Component.h"
#include "game/flow/Transition.h"

class SplashScene : public engine::Component, public FadeAndBar {
  public:
    // How long the home scene waits before it takes over, in seconds.
    static constexpr float kHomeHold = 0.5f;

  protected:
    void OnCreate() override;
    void OnStart() override;
    engine::Component& Runner() override { return *this; }
};
