#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

// The nearest enabled T among the object and its ancestors.
template <typename T>
T* HandlerOf(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        if (auto* handler = o->GetComponent<T>(); handler && handler->IsActiveAndEnabled())
            return handler;
    return nullptr;
}

// The control a touch on `hit` works.
template <typename T>
T* HandlerOf(const UiGraphic* hit) {
    return hit ? HandlerOf<T>(&hit->Object()) : nullptr;
}

}  // namespace engine
