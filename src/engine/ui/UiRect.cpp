/*
 * Turns anchors, pivot, position and size into a place on the screen. Placement climbs through the
 * parent rectangles to a canvas or the bare screen, and PlaceIn then applies one level at a time
 * on the way back. Nothing is cached: each size or rectangle query walks that chain again, so a
 * changed field counts from the next query on.
 */
#include "engine/ui/UiRect.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Without a canvas an element is laid out against the bare screen, one unit per pixel.
UiPlacement ScreenPlacement() {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {{w / 2, h / 2}, {1, 1}, {-w / 2, -h / 2, w, h}, 1};
}

}  // namespace

// With sizeDelta 100, pivot 0.5 and anchoredPosition 20 on an axis, the offsets are 20 - 50 = -30
// and 20 + 50 = 70.
Vec2 UiRect::OffsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vec2 UiRect::OffsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vec2{1, 1} - pivot);
}

// The size gives up what the low corner gains, and the position takes the share beyond the pivot,
// which holds OffsetMax still. From offsets -30 and 70 with pivot 0.5, setting -10 gives size 80
// and position 30.
void UiRect::SetOffsetMin(Vec2 value) {
    const Vec2 change = value - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += Mul(change, Vec2{1, 1} - pivot);
}

void UiRect::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Mul(change, pivot);
}

void UiRect::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({inset, inset});
    SetOffsetMax({-inset, -inset});
}

Vec2 UiRect::Size() const {
    const Rect r = Local();
    return {r.width, r.height};
}

void UiRect::SetSize(Vec2 size) {
    const UiRect* parent = ParentRect();
    const Rect parentRect = parent ? parent->Local() : ScreenPlacement().local;
    // PlaceIn adds this span back: across a parent 1000 wide with anchors 0 and 1, a width of 900
    // is stored as -100.
    const Vec2 span = Mul(Vec2{parentRect.width, parentRect.height}, anchorMax - anchorMin);
    sizeDelta = size - span;
}

Rect UiRect::CanvasRect() const {
    const UiPlacement placement = Placement();
    const Rect screen = placement.Screen();
    const float s = placement.canvasScale;
    return {screen.x / s, screen.y / s, screen.width / s, screen.height / s};
}

UiPlacement UiRect::Placement() const {
    if (auto* canvas = Object().GetComponent<UiCanvas>()) return canvas->RootPlacement();
    const UiRect* parent = ParentRect();
    return PlaceIn(parent ? parent->Placement() : ScreenPlacement());
}

UiPlacement UiRect::PlaceIn(const UiPlacement& parent) const {
    if (auto* canvas = Object().GetComponent<UiCanvas>()) return canvas->RootPlacement();
    const Rect& p = parent.local;
    const Vec2 parentMin{p.x, p.y};
    const Vec2 parentSize{p.width, p.height};
    const Vec2 anchorLow = parentMin + Mul(parentSize, anchorMin);
    const Vec2 anchorHigh = parentMin + Mul(parentSize, anchorMax);
    const Vec2 size = anchorHigh - anchorLow + sizeDelta;
    const Vec2 pivotAt = anchorLow + Mul(anchorHigh - anchorLow, pivot) + anchoredPosition;
    // The own scale goes into `scale` alone and leaves `local` unscaled, so a pressed look does
    // not change the layout of the children.
    const Vec2 ownScale = Object().LocalScale() * feedbackScale;

    UiPlacement placed;
    placed.origin = parent.ToScreen(pivotAt);
    placed.scale = Mul(parent.scale, ownScale);
    placed.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    placed.canvasScale = parent.canvasScale;
    return placed;
}

UiCanvas* UiRect::Canvas() const {
    return Object().GetComponentInParent<UiCanvas>();
}

UiRect* UiRect::ParentRect() const {
    for (SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (auto* rect = o->GetComponent<UiRect>()) return rect;
    return nullptr;
}

}  // namespace engine
