/*
 * Builds one draw list per frame and hands it to the backend. RenderFrame takes the background
 * from the main camera, lets DrawWorld add the sorted sprites, then runs the overlays on the same
 * list, so they land on top. Without a camera the background is black and only overlays draw.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Ids count up and are not reused, so removing an overlay twice cannot hit a newer one.
int Renderer::AddOverlay(int order, Overlay overlay) {
    const int id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(overlay)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.id == id; });
}

void Renderer::RenderFrame() {
    // Returning before Clear leaves the previous list readable through LastDrawList.
    if (!backend_.Draws()) return;
    list_.Clear();
    const Camera* camera = Camera::Main();
    list_.clear = camera ? camera->backgroundColor : Color::Black();
    if (camera) DrawWorld(*camera);
    // An overlay must not add or remove overlays while drawing, as this loop walks the vector
    // itself.
    for (auto& overlay : overlays_) overlay.draw(list_, textures_);
    backend_.Render(list_);
}

void Renderer::DrawWorld(const Camera& camera) {
    queue_.clear();
    for (const SpriteRenderer* sprite : SpriteRenderer::Active())
        queue_.push_back({sprite->sortingOrder, static_cast<int>(queue_.size()), sprite});
    // The index keeps equal orders as they came, without a stable sort's scratch buffer.
    std::sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    const float ppu = camera.PixelsPerUnit();
    const float screenHeight = static_cast<float>(Screen::Height());
    for (const Queued& queued : queue_) {
        const SpriteRenderer* sprite = queued.sprite;
        // Skipped before the texture lookup, so an invisible sprite does not cause its picture to
        // be loaded.
        if (sprite->color.a <= 0) continue;
        const SceneObject& object = sprite->Object();
        const Vec2 scale = object.LossyScale();
        const Vec2 screen = camera.WorldToScreen(object.Position());
        DrawCommand command;
        // World screen positions grow upwards and the list's grow downwards: at height 720, y 100
        // becomes 620. The rotation is negated below for the same reason.
        command.center = {screen.x, screenHeight - screen.y};
        command.size = {std::abs(sprite->size.x * scale.x) * ppu,
                        std::abs(sprite->size.y * scale.y) * ppu};
        command.rotation = -object.Rotation();
        command.color = sprite->color;
        // Sizes are absolute, so a negative scale has to show as a flip. flipX together with
        // scale.x = -2 cancels out to no flip.
        command.flipX = sprite->flipX != (scale.x < 0);
        command.flipY = scale.y < 0;
        if (!sprite->texture.empty()) {
            command.texture = textures_.Id(sprite->texture, sprite->textureLookup);
            if (command.texture == kNoTexture) continue;  // a missing picture draws nothing
        }
        list_.commands.push_back(command);
    }
}

}  // namespace engine
