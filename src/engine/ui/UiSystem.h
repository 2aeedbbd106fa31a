#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiPointerRouter.h"
#include "engine/ui/UiTextCache.h"

namespace engine {

class Engine;
class Textures;
class UiCanvas;
class UiGraphic;
class UiRect;
class SceneObject;

// The interface of one engine: its active canvases, drawing and touch routing.
//
// It is made when the first canvas becomes active and lives as long as the engine (its frame
// hook owns it). Each frame, right after input (FramePhase::AfterInput, before any OnFrame), it
// routes the touches to buttons and scroll lists, so click callbacks run before that frame's
// OnFrame; keys and gamepads reach the focus after OnFrame (FramePhase::AfterFrame), so the play
// can take the actions it uses first. It draws as one renderer overlay (order kOverlayOrder) after
// the world: canvases in sorting order, each element before its children, children in sibling
// order.
class UiSystem {
  public:
    static constexpr int kOverlayOrder = 100;

    // The running engine's interface; null before any canvas was active.
    static UiSystem* Current();
    // Whether a raycast-target element of an active canvas is under the point (screen pixels,
    // bottom-left origin) or under the touch with that finger id.
    static bool IsPointerOverUi(Vec2 screenPosition);
    static bool IsTouchOverUi(int fingerId);

    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The top-most raycast-target graphic at the point, or null.
    UiGraphic* Raycast(Vec2 screenPosition) const;
    // Active canvases, bottom-most first; valid until the next call.
    const std::vector<UiCanvas*>& Canvases() const;
    // Appends every active canvas's draw commands (the renderer overlay, callable directly).
    void BuildDrawList(DrawList& list, Textures& textures);

    // Visits the canvas's elements in draw order with their placement and clip.
    using Visit = std::function<void(UiGraphic&, const UiPlacement&, const std::optional<Rect>&)>;
    static void Walk(const UiCanvas& canvas, const Visit& visit);

    UiPointerRouter& Pointers() { return router_; }
    UiFocus& Focus() { return focus_; }
    UiTextCache& Texts() { return texts_; }

    // Canvas side.
    static void Attach(UiCanvas& canvas);
    void Detach(UiCanvas& canvas);

  private:
    explicit UiSystem(Engine& engine);

    static void WalkObject(const SceneObject& object, const UiPlacement& parent,
                           std::optional<Rect> clip, const Visit& visit);

    Engine& engine_;
    std::vector<UiCanvas*> canvases_;        // in the order they became active
    mutable std::vector<UiCanvas*> sorted_;  // kept between frames, so sorting allocates nothing
    UiPointerRouter router_;
    UiFocus focus_;
    UiTextCache texts_;
};

}  // namespace engine
