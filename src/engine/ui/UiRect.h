#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class UiCanvas;

// The rectangle of an interface element, anchored in its parent's rectangle.
//
// Units are canvas units (the reference layout, e.g. 1080 x 1920), y up. The anchors are
// fractions of the parent rectangle; equal anchors pin a point, different anchors stretch.
// The pivot (fraction of this rectangle) is the point that `anchoredPosition` places relative
// to the anchors, and the point the object's local scale shrinks towards. The object's local
// position and rotation are not used: place elements through these fields.
//
// The parent rectangle is the UiRect of the nearest ancestor that has one; the rectangle of an
// object carrying a UiCanvas is always the whole screen.
class UiRect : public Component {
  public:
    UiRect() = default;
    UiRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta,
           Vec2 pivot = {0.5f, 0.5f})
        : anchorMin(anchorMin),
          anchorMax(anchorMax),
          pivot(pivot),
          anchoredPosition(anchoredPosition),
          sizeDelta(sizeDelta) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    // Size minus the anchors' span: the full size when the anchors meet.
    Vec2 sizeDelta{100, 100};
    // Children are drawn (and hit) only inside this rectangle.
    bool clipChildren = false;
    // Extra scale on top of the object's local scale, set by controls for their pressed look.
    float feedbackScale = 1;

    // Corner offsets from the anchors (bottom-left and top-right); setting one keeps the other.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by `inset` units on every side.
    void Stretch(float inset = 0);

    // Size in own units with the current parent size.
    Vec2 Size() const;
    float Width() const { return Local().width; }
    float Height() const { return Local().height; }
    // Changes sizeDelta so that the rectangle gets this size with its present anchors.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, Height()}); }
    void SetHeight(float height) { SetSize({Width(), height}); }

    // The rectangle in own units, pivot at the origin.
    Rect Local() const { return Placement().local; }
    // In canvas units from the canvas's bottom-left corner, after the scales of this element
    // and its ancestors.
    Rect CanvasRect() const;
    // In screen pixels, bottom-left origin.
    Rect ScreenRect() const { return Placement().Screen(); }
    bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }

    UiPlacement Placement() const;
    // This element's placement inside a parent placed at `parent`.
    UiPlacement PlaceIn(const UiPlacement& parent) const;

    UiCanvas* Canvas() const;
    UiRect* ParentRect() const;
};

}  // namespace engine
