/*
 * Creates scene objects with the components an interface needs and returns the component that
 * callers go on to work with.
 */
#include "engine/ui/UiBuild.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiCanvas& CreateCanvas(World& world, std::string name, int sortingOrder, Vec2 referenceResolution,
                       float matchWidthOrHeight) {
    SceneObject& object = world.CreateObject(std::move(name));
    // Comes before the canvas, whose OnCreate would otherwise add a UiRect itself. The scaler also
    // precedes the canvas, so it is in place when the canvas is created.
    object.AddComponent<UiRect>();
    object.AddComponent<CanvasScaler>(referenceResolution, matchWidthOrHeight);
    return *object.AddComponent<UiCanvas>(sortingOrder);
}

UiRect& CreateUiObject(UiRect& parent, std::string name) {
    SceneObject& object =
        parent.Object().GetWorld().CreateObject(std::move(name), &parent.Object());
    return *object.AddComponent<UiRect>();
}

}  // namespace engine
