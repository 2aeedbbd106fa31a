/*
 * Widens the view on narrow screens and publishes its half-extents in static fields, which keep
 * their earlier values when no camera is found.
 */
#include "game/flow/CameraController.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

void CameraController::OnCreate() {
    if (!camera) camera = Object().GetComponent<engine::Camera>();
    if (!camera) {
        engine::LogError("[CameraController] No camera to frame on {}", Object().Name());
        return;
    }
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    // Width a 9:16 screen of this height would have, in whole pixels.
    const int a = screenHeight * 1080 / 1920;
    // On 1080 by 2400, a is 1350, size becomes 12 and width 5.4.
    if (a > screenWidth) camera->orthographicSize = a * 9.6f / screenWidth;
    size = camera->orthographicSize;
    width = size * screenWidth / screenHeight;
}
