#pragma once
// A game in play that the platform sends to the background (a minimised or hidden window)
// comes back on its pause popup, where the back key would have put it; the engine stops the
// clock and holds the sound meanwhile.
#include "engine/scene/Component.h"

class BackgroundPause : public engine::Component {
  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    static void PauseGameInPlay();

    int listener = 0;
};
