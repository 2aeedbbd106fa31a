#pragma once
// Sizes the world camera so that a screen narrower than 9:16 still shows 10.8 units across, and
// publishes the visible half-extents the gameplay lays itself out by.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class CameraController : public engine::Component {
  public:
    engine::Camera* camera = nullptr;  // the world camera (scene setting)

    // Visible half-height and half-width in world units, as of the last gameplay scene.
    static inline float size = 0.0f;
    static inline float width = 0.0f;

  protected:
    void OnCreate() override;
};
