/*
 * Resets the sprite to unit scale, measures it in world units and derives the scale that matches
 * an orthographic view.
 */
#include "game/ui/FillToScreen.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

void FillToScreen::OnActivate() {
    if (!sprite) sprite = Object().GetComponent<engine::SpriteRenderer>();
    if (!camera) camera = engine::Camera::Main();
    if (!sprite || !camera) return;
    engine::SceneObject& target = sprite->Object();
    // Without this reset the previous fit would be part of the measurement.
    target.SetLocalScale({1, 1});
    const engine::Vec2 lossy = target.LossyScale();
    const float w = sprite->size.x * lossy.x, h = sprite->size.y * lossy.y;
    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    if (w == 0 || h == 0 || screenH == 0) return;
    const float o = camera->orthographicSize;
    // The view is 2 * o units high: with o = 5 on a 1080 x 1920 screen it is 5.625 wide and 10
    // high.
    target.SetLocalScale({2 * o * screenW / screenH / w, 2 * o / h});
}
