#include "engine/ui/UiScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Below this speed (units per second) a gliding list stops.
constexpr float kRestSpeed = 1;
// How quickly the measured drag speed follows the finger, per second.
constexpr float kVelocityFollow = 10;

// Movement along one axis that brings [low, high] back inside [viewLow, viewHigh]; a span that
// fits rests at `rest` (the view's start edge on that axis).
float AxisCorrection(float low, float high, float viewLow, float viewHigh, bool restAtHigh) {
    // In a view from 0 to 100, content from -30 to 50 fits and with `restAtHigh` moves by 50 to
    // touch the top. Longer content is corrected only when it leaves a gap: from 20 to 220 it
    // moves by -20, from -150 to 50 by 50.
    if (high - low <= viewHigh - viewLow) return restAtHigh ? viewHigh - high : viewLow - low;
    if (low > viewLow) return viewLow - low;
    if (high < viewHigh) return viewHigh - high;
    return 0;
}

// Movement along one axis that brings [low, high] inside [viewLow, viewHigh], the high end first.
float AxisReveal(float low, float high, float viewLow, float viewHigh) {
    if (high > viewHigh || high - low > viewHigh - viewLow) return viewHigh - high;
    return low < viewLow ? viewLow - low : 0;
}

}  // namespace

UiRect* UiScrollList::View() const {
    if (UiRect* view = viewport.Get()) return view;
    return Object().GetComponent<UiRect>();
}

void UiScrollList::ClipViewport() {
    if (UiRect* view = View()) view->clipChildren = true;
}

Vec2 UiScrollList::PixelsPerUnit() const {
    // anchoredPosition counts in the parent's units, so the parent's scale applies here and not
    // the content's own.
    const UiRect* parent = content ? content->ParentRect() : nullptr;
    return parent ? parent->Placement().scale : Vec2{1, 1};
}

Vec2 UiScrollList::OutOfBounds() const {
    const UiRect* view = View();
    if (!content || !view) return {};
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    Vec2 correction;
    if (horizontal) correction.x = AxisCorrection(c.x, c.x + c.width, v.x, v.x + v.width, false);
    // Screen y grows upwards, so the top edge is the high end.
    if (vertical) correction.y = AxisCorrection(c.y, c.y + c.height, v.y, v.y + v.height, true);
    return correction;
}

void UiScrollList::Move(Vec2 delta) {
    if (!content) return;
    if (horizontal) content->anchoredPosition.x += delta.x;
    if (vertical) content->anchoredPosition.y += delta.y;
}

void UiScrollList::Clamp() {
    const Vec2 off = OutOfBounds();
    const Vec2 ppu = PixelsPerUnit();
    Move({ppu.x != 0 ? off.x / ppu.x : 0, ppu.y != 0 ? off.y / ppu.y : 0});
    // An axis that had to be corrected loses its speed, so a glide ends at the edge instead of
    // pushing on against it.
    if (off.x != 0) velocity_.x = 0;
    if (off.y != 0) velocity_.y = 0;
}

void UiScrollList::Reveal(const Rect& screen) {
    const UiRect* view = View();
    if (!content || !view) return;
    const Rect v = view->ScreenRect();
    // Screen y grows upwards, so the top edge is the high end; mirrored, the left edge is.
    const Vec2 shift{-AxisReveal(-(screen.x + screen.width), -screen.x, -(v.x + v.width), -v.x),
                     AxisReveal(screen.y, screen.y + screen.height, v.y, v.y + v.height)};
    const Vec2 ppu = PixelsPerUnit();
    Move({ppu.x != 0 ? shift.x / ppu.x : 0, ppu.y != 0 ? shift.y / ppu.y : 0});
    velocity_ = {};
    Clamp();
}

float UiScrollList::VerticalNormalizedPosition() const {
    const UiRect* view = View();
    if (!content || !view) return 1;
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    const float hidden = c.height - v.height;
    if (hidden <= 0) return 1;
    // With a view from 0 to 100 and content from -150 to 150, 200 pixels are hidden and the top
    // stands 50 too high, which gives 1 - 50 / 200 = 0.75.
    return 1 - (c.y + c.height - (v.y + v.height)) / hidden;
}

void UiScrollList::SetVerticalNormalizedPosition(float value) {
    const UiRect* view = View();
    if (!content || !view) return;
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    const float hidden = std::max(0.0f, c.height - v.height);
    // The inverse of the getter: 0.75 in the same example puts the top at 100 + 0.25 * 200 = 150.
    // The namespace is spelled out because the member Clamp hides the free function.
    const float top = v.y + v.height + (1 - engine::Clamp(value, 0, 1)) * hidden;
    const float ppu = PixelsPerUnit().y;
    if (ppu != 0 && vertical) content->anchoredPosition.y += (top - (c.y + c.height)) / ppu;
    velocity_ = {};
}

void UiScrollList::BeginDrag() {
    dragging_ = true;
    velocity_ = {};
    // The last DragBy before a release can leave movement here that must not count towards the
    // next drag.
    dragMoved_ = {};
}

void UiScrollList::DragBy(Vec2 screenDelta) {
    if (!dragging_) return;
    const Vec2 ppu = PixelsPerUnit();
    const Vec2 units{ppu.x != 0 ? screenDelta.x / ppu.x : 0,
                     ppu.y != 0 ? screenDelta.y / ppu.y : 0};
    Move(units);
    dragMoved_ += units;
    Clamp();
}

void UiScrollList::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void UiScrollList::OnDeactivate() {
    dragging_ = false;
    velocity_ = {};
}

void UiScrollList::OnFrame() {
    ClipViewport();
    const float dt = Time::UnscaledDeltaTime();
    if (dragging_) {
        // A frame of 0.02 s has weight 0.2, so a drag at 500 units per second lifts a resting
        // speed to 100. A finger that holds still feeds in zero, so the speed fades before
        // release. With no time passed, the division is skipped.
        if (dt > 0)
            velocity_ =
                Vec2::Lerp(velocity_, dragMoved_ / dt, std::min(1.0f, dt * kVelocityFollow));
        dragMoved_ = {};
    } else {
        Glide(dt);
    }
    Clamp();
}

void UiScrollList::Glide(float dt) {
    if (!inertia || velocity_.LengthSquared() < kRestSpeed * kRestSpeed) {
        velocity_ = {};
        return;
    }
    // Raising the rate to `dt` makes the slowing independent of the frame rate: at 0.135, a speed
    // of 1000 falls to 135 after one second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
    Move(velocity_ * dt);
}

}  // namespace engine
