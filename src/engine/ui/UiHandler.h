#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

// The control a touch on `hit` works: the nearest enabled T among its object and ancestors.
template <typename T>
T* HandlerOf(const UiGraphic* hit) {
    if (!hit) return nullptr;
    for (SceneObject* o = &hit->Object(); o; o = o->Parent())
        if (auto* handler = o->GetComponent<T>(); handler && handler->IsActiveAndEnabled())
            return handler;
    return nullptr;
}

}  // namespace engine
