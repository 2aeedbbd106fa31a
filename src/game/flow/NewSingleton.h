#pragma once
// A scene singleton that only looks: each subclass registers itself when its object is created.
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "game/flow/SceneSearch.h"

template <typename T>
class NewSingleton : public engine::Component {
  public:
    // Null when no scene holds one; nothing is made.
    static T* Instance() {
        if (!instance) instance = FindInScene<T>();
        return instance.Get();
    }

  protected:
    static inline engine::Weak<T> instance;
};
