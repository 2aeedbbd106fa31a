#pragma once
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Textures.h"

namespace engine {

class Camera;
class SpriteRenderer;

// Turns the world's sprites (then any overlays, such as the interface) into a draw list.
class Renderer {
  public:
    explicit Renderer(Backend& backend) : backend_(backend), textures_(backend) {}

    using Overlay = std::function<void(DrawList&, Textures&)>;
    // Overlays draw after the world, in the order added (higher `order` later).
    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int id);

    void RenderFrame();
    const DrawList& LastDrawList() const { return list_; }
    Textures& GetTextures() { return textures_; }

  private:
    void DrawWorld(const Camera& camera);

    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };

    // A sprite in draw order: by sorting order, then as they became active.
    struct Queued {
        int order;
        int index;
        const SpriteRenderer* sprite;
    };

    Backend& backend_;
    Textures textures_;
    DrawList list_;
    std::vector<Queued> queue_;  // kept between frames, so drawing allocates nothing
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
};

}  // namespace engine
