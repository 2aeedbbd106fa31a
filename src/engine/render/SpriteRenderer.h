#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Textures.h"
#include "engine/scene/Component.h"

namespace engine {

// A picture in the world, centred on its object, drawn in sorting order.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(std::string texture, Vec2 size, int sortingOrder = 0)
        : texture(std::move(texture)), size(size), sortingOrder(sortingOrder) {}

    std::string texture;  // empty: a solid rectangle in `color`
    Vec2 size{1, 1};      // world units before the object's scale
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    // The renderer's: what `texture` stood for when last drawn.
    mutable TextureLookup textureLookup;

    // The renderer walks this list every drawn frame.
    static const std::vector<SpriteRenderer*>& Active();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
