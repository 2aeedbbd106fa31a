#pragma once
// Stretches a world sprite across the camera's visible width, keeping its height, so a line
// across the play area spans the screen on every device.
#include "engine/scene/Component.h"

class SpanViewWidth : public engine::Component {
  protected:
    // After every OnCreate of the scene, so the camera has published its width.
    void OnStart() override;
};
