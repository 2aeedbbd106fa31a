/*
 * Keeps the list of active sprites: activation appends and deactivation erases without reordering
 * the rest, so the renderer can break ties by activation order.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> sprites;
    return sprites;
}
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::Active() {
    return Registry();
}

void SpriteRenderer::OnActivate() {
    Registry().push_back(this);
}

void SpriteRenderer::OnDeactivate() {
    std::erase(Registry(), this);
}

}  // namespace engine
