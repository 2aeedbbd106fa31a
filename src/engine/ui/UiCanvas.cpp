/*
 * Relates the screen to canvas units and ties the canvas to the UiSystem while it is active. Size
 * and RootPlacement both divide the screen by ScaleFactor, which is read afresh at each call, so a
 * resized screen shows up without any notice.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float UiCanvas::ScaleFactor() const {
    auto* scaler = Object().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1.0f;
}

Vec2 UiCanvas::Size() const {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

// Puts the local origin at the middle of the screen. A 1080 x 1920 screen at scale 0.5 gives a
// centre of (540, 960) and a local rectangle from (-1080, -1920) sized 2160 x 3840.
UiPlacement UiCanvas::RootPlacement() const {
    const float s = ScaleFactor();
    const Vec2 size = Size();
    const Vec2 centre{static_cast<float>(Screen::Width()) / 2,
                      static_cast<float>(Screen::Height()) / 2};
    return {centre, {s, s}, {-size.x / 2, -size.y / 2, size.x, size.y}, s};
}

// Although const, this adds a UiRect to the object when it has none.
UiRect& UiCanvas::GetRect() const {
    auto* rect = Object().GetComponent<UiRect>();
    return rect ? *rect : *Object().AddComponent<UiRect>();
}

void UiCanvas::OnCreate() {
    GetRect();
}

void UiCanvas::OnActivate() {
    UiSystem::Attach(*this);
}

void UiCanvas::OnDeactivate() {
    // The system may already be gone at shutdown, and then there is nothing to detach from.
    if (auto* system = UiSystem::Current()) system->Detach(*this);
}

}  // namespace engine
