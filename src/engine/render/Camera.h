#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Orthographic camera; the first active one in the scene draws the world.
class Camera : public Component {
  public:
    // Half of the visible height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Rgb(0x20252e);

    static Camera* Main();

    float HalfWidth() const;
    // Screen positions are pixels from the bottom-left corner.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    float PixelsPerUnit() const;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
