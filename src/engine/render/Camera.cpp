/*
 * Lists active cameras in order of activation, the front one being the main camera, and converts
 * between world units and pixels.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
std::vector<Camera*>& ActiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    auto& cameras = ActiveCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnActivate() {
    ActiveCameras().push_back(this);
}

void Camera::OnDeactivate() {
    // If the front camera goes, the next oldest becomes the main one.
    std::erase(ActiveCameras(), this);
}

// A screen 1000 pixels high with orthographicSize 5 shows 10 units, so 100 pixels each.
float Camera::PixelsPerUnit() const {
    return Screen::Height() / (2.0f * orthographicSize);
}

float Camera::HalfWidth() const {
    return orthographicSize * static_cast<float>(Screen::Width()) / Screen::Height();
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Vec2 offset = world - Object().Position();
    return offset * PixelsPerUnit() + Vec2(Screen::Width() * 0.5f, Screen::Height() * 0.5f);
}

// Undoes WorldToScreen: the screen centre maps to the camera's position.
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec2 centred = screen - Vec2(Screen::Width() * 0.5f, Screen::Height() * 0.5f);
    return Object().Position() + centred / PixelsPerUnit();
}

}  // namespace engine
