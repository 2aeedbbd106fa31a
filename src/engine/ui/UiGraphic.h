#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class UiRect;

// Something an interface element draws: a picture or a text. Needs a UiRect on its object.
class UiGraphic : public Component {
  public:
    Color color;
    // Takes touches (and counts for pointer-over-interface tests) where it covers the screen,
    // even when fully transparent.
    bool raycastTarget = true;

    UiRect* GetRect() const;
    // Multiplies `color` when drawn; a button sets it for its pressed and disabled looks.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color StateTint() const { return stateTint_; }
    Color DrawColor() const {
        return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
                color.a * stateTint_.a};
    }

    virtual void Draw(const UiPlacement& placement, UiDrawContext& context) = 0;
    virtual bool HitTest(const UiPlacement& placement, Vec2 screen) const {
        return placement.Screen().Contains(screen);
    }

  private:
    Color stateTint_;
};

}  // namespace engine
