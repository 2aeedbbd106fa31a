/*
 * Finds the UiRect on the graphic's own object afresh at each call.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiRect* UiGraphic::GetRect() const {
    return Object().GetComponent<UiRect>();
}

}  // namespace engine
