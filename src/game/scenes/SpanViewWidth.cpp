/*
 * Divides the object's world scale out of the sprite's width: a camera half-width of 3 at scale 2
 * gives size 3, drawn 6 wide.
 */
#include "game/scenes/SpanViewWidth.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/CameraController.h"

void SpanViewWidth::OnStart() {
    auto* sprite = Object().GetComponent<engine::SpriteRenderer>();
    const float scale = Object().LossyScale().x;
    if (!sprite || scale == 0) return;
    sprite->size.x = 2 * CameraController::width / scale;
}
