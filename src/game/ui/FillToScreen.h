#pragma once
// Stretches a world sprite (a background) over exactly the camera's view each time it becomes
// active, whatever the screen's proportions.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

class FillToScreen : public engine::Component {
  public:
    // Unset: the sprite on the same object and the main camera.
    engine::Weak<engine::SpriteRenderer> sprite;
    engine::Weak<engine::Camera> camera;

  protected:
    void OnActivate() override;
};
