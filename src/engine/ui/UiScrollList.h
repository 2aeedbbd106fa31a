#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

namespace engine {

class UiRect;

// A viewport that shows part of a taller (or wider) content rectangle and moves the content
// when a touch drags inside it. The content never leaves the viewport's bounds: content smaller
// than the viewport rests at its top (or left) edge. Children of the viewport are clipped to it.
//
// Put it on the viewport object (or set `viewport`), with a raycast-target graphic on the
// viewport (a transparent UiImage will do) so that touches between entries still drag; make the
// content a child of the viewport, usually anchored to its top edge with the pivot at the top.
class UiScrollList : public Component {
  public:
    Weak<UiRect> content;
    Weak<UiRect> viewport;  // empty: this object's rectangle
    bool vertical = true;
    bool horizontal = false;
    // After a drag the content glides on, slowing to `decelerationRate` of its speed per second.
    bool inertia = true;
    float decelerationRate = 0.135f;

    // Content speed in the content parent's units per second.
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 1 with the content's top at the viewport's top, 0 with their bottoms together.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Moves the content back inside the bounds now (the list does it every frame anyway).
    void Clamp();
    // Scrolls, without a glide, as little as brings `screen` (pixels, an entry's rectangle)
    // into the viewport, as far as the content reaches; its top first when it is taller.
    void Reveal(const Rect& screen);
    // The viewport's rectangle.
    UiRect* View() const;

    // The event pass: a drag starts, moves the touch by `screenDelta` pixels (y up), and ends.
    void BeginDrag();
    void DragBy(Vec2 screenDelta);
    void EndDrag();

  protected:
    void OnActivate() override { ClipViewport(); }
    void OnDeactivate() override;
    void OnFrame() override;

  private:
    void ClipViewport();
    // Pixels the content must move to come back inside the viewport, screen axes.
    Vec2 OutOfBounds() const;
    // Moves the content by `delta` of its parent's units on the enabled axes.
    void Move(Vec2 delta);
    Vec2 PixelsPerUnit() const;
    void Glide(float dt);

    Vec2 velocity_;
    Vec2 dragMoved_;  // content movement since the last frame of a drag
    bool dragging_ = false;
};

}  // namespace engine
