/*
 * Fits the borders and the background to the camera's view once, at start. CameraController's
 * width and size are used as half extents and must be set by then; later changes are not followed.
 */
#include "game/flow/SetPosBoxBgr.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/flow/CameraController.h"

namespace {

void SetSpriteSize(engine::SceneObject* object, engine::Vec2 size) {
    if (!object) return;
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->size = size;
}

}  // namespace

void SetPosBoxBgr::OnStart() {
    const float width = CameraController::width;
    const float size = CameraController::size;
    SetSpriteSize(mBoxTop.Get(), {2 * width, 1});
    SetSpriteSize(mBoxBgr.Get(), {2.1f * width, 2.1f * size});
    if (auto* left = mBoxLeft.Get()) left->SetPosition({-width, 0});
    if (auto* right = mBoxRight.Get()) right->SetPosition({width, 0});
    // The picture keeps its proportions and covers the view.
    if (auto* sprite = Object().GetComponent<engine::SpriteRenderer>()) {
        const float aspect = sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1;
        // For width 3, size 5 and a picture of aspect 1, the larger of 6 and 10 wins, giving 10 by
        // 10 over a 6 by 10 view.
        const float coverWidth = std::max(2 * width, 2 * size * aspect);
        sprite->size = {coverWidth, coverWidth / aspect};
    }
}
