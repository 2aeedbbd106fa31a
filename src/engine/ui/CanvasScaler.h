#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Scales a canvas so that a layout made for `referenceResolution` fits the screen: at a match
// of 0 the widths agree, at 1 the heights; in between the two scales blend geometrically.
class CanvasScaler : public Component {
  public:
    CanvasScaler() = default;
    explicit CanvasScaler(Vec2 referenceResolution, float matchWidthOrHeight = 0)
        : referenceResolution(referenceResolution), matchWidthOrHeight(matchWidthOrHeight) {}

    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit for the present screen.
    float ScaleFactor() const;
};

}  // namespace engine
