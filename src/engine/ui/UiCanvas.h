#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class UiRect;

// The root of an interface drawn over the world in screen space. Its rectangle is the whole
// screen in canvas units (screen pixels over the scale of a CanvasScaler on the same object).
// Canvases draw in `sortingOrder` (higher on top; equal orders in the order they became
// active) and take touches top-most first. It adds a UiRect to its object if it has none.
class UiCanvas : public Component {
  public:
    UiCanvas() = default;
    explicit UiCanvas(int sortingOrder) : sortingOrder(sortingOrder) {}

    int sortingOrder = 0;
    // Whether its elements take touches and count for pointer-over-interface tests.
    bool receivesPointer = true;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // Canvas units across the screen.
    Vec2 Size() const;
    UiPlacement RootPlacement() const;
    UiRect& GetRect() const;

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
