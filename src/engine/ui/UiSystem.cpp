/*
 * Keeps the active canvases of one engine and runs drawing and hit tests over the same walk of
 * their objects, so both use the same placements and clips. Attach creates the system on first
 * need and hooks it into the frame: touches go through Raycast to the router, then the focus runs
 * after the frame, while the renderer overlay calls BuildDrawList. Canvases sorts into one shared
 * buffer on each call; drawing reads it from the bottom, Raycast from the top.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
// Does not own the system: the hooks added in Attach do, and the destructor clears this.
UiSystem* g_current = nullptr;
}  // namespace

UiSystem* UiSystem::Current() {
    return g_current;
}

bool UiSystem::IsPointerOverUi(Vec2 screenPosition) {
    return g_current && g_current->Raycast(screenPosition) != nullptr;
}

bool UiSystem::IsTouchOverUi(int fingerId) {
    for (const Touch& touch : Input::Touches())
        if (touch.fingerId == fingerId) return IsPointerOverUi(touch.position);
    return false;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    // The renderer goes with the engine, so the overlay never outlives this system's use.
    engine.GetRenderer().AddOverlay(kOverlayOrder, [this](DrawList& list, Textures& textures) {
        BuildDrawList(list, textures);
    });
}

UiSystem::~UiSystem() {
    // A system made for another engine may already have taken the place, and must stay.
    if (g_current == this) g_current = nullptr;
}

void UiSystem::Attach(UiCanvas& canvas) {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    if (!g_current || &g_current->engine_ != &engine) {
        // The constructor is private, so std::make_shared cannot reach it. Both hooks below
        // capture the pointer, which keeps the system alive after this local one goes.
        std::shared_ptr<UiSystem> system(new UiSystem(engine));
        g_current = system.get();
        engine.AddHook(FramePhase::AfterInput, [system] {
            system->router_.Process(Input::Touches(), [&](Vec2 at) { return system->Raycast(at); });
        });
        engine.AddHook(FramePhase::AfterFrame, [system] { system->focus_.Process(*system); });
    }
    g_current->canvases_.push_back(&canvas);
}

void UiSystem::Detach(UiCanvas& canvas) {
    std::erase(canvases_, &canvas);
}

const std::vector<UiCanvas*>& UiSystem::Canvases() const {
    sorted_ = canvases_;
    // An insertion sort: stable, and without a stable sort's scratch buffer; canvases are few.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        UiCanvas* canvas = sorted_[i];
        size_t j = i;
        // The strict comparison leaves canvases of equal order as they were activated: orders 1,
        // 0, 1 become 0, then the first 1, then the second.
        for (; j > 0 && sorted_[j - 1]->sortingOrder > canvas->sortingOrder; --j)
            sorted_[j] = sorted_[j - 1];
        sorted_[j] = canvas;
    }
    return sorted_;
}

void UiSystem::BuildDrawList(DrawList& list, Textures& textures) {
    UiDrawContext context{list, textures, texts_, static_cast<float>(Screen::Height()), {}};
    for (const UiCanvas* canvas : Canvases()) {
        Walk(*canvas, [&](UiGraphic& graphic, const UiPlacement& placement,
                          const std::optional<Rect>& clip) {
            context.clip = clip;
            graphic.Draw(placement, context);
        });
    }
    // The context still holds the clip of the last graphic visited, which would cut the focus
    // outline.
    context.clip.reset();
    focus_.DrawMark(*this, context);
    texts_.EndPass();
}

UiGraphic* UiSystem::Raycast(Vec2 screenPosition) const {
    const std::vector<UiCanvas*>& canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->receivesPointer) continue;
        UiGraphic* top = nullptr;
        // Later in draw order is higher on screen, so the last hit wins.
        Walk(**it, [&](UiGraphic& graphic, const UiPlacement& placement,
                       const std::optional<Rect>& clip) {
            if (!graphic.raycastTarget || (clip && !clip->Contains(screenPosition))) return;
            if (graphic.HitTest(placement, screenPosition)) top = &graphic;
        });
        if (top) return top;
    }
    return nullptr;
}

void UiSystem::Walk(const UiCanvas& canvas, const Visit& visit) {
    WalkObject(canvas.Object(), canvas.RootPlacement(), std::nullopt, visit);
}

void UiSystem::WalkObject(const SceneObject& object, const UiPlacement& parent,
                          std::optional<Rect> clip, const Visit& visit) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    const UiRect* rect = object.GetComponent<UiRect>();
    // Children are placed inside this rectangle, so without one the whole branch is skipped.
    if (!rect) return;
    const UiPlacement placed = rect->PlaceIn(parent);
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<UiGraphic*>(component.get());
        if (graphic && graphic->IsActiveAndEnabled()) visit(*graphic, placed, clip);
    }
    // The clip binds the children, not the element itself, whose graphics were visited above.
    // Nested clips only shrink: spans 0 to 100 and 50 to 150 leave 50 to 100.
    if (rect->clipChildren) clip = clip ? Intersect(*clip, placed.Screen()) : placed.Screen();
    for (const SceneObject* child : object.Children()) {
        // A canvas below another draws as a canvas of its own.
        if (child->GetComponent<UiCanvas>()) continue;
        WalkObject(*child, placed, clip, visit);
    }
}

}  // namespace engine
