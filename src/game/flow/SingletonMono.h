#pragma once
// Base of the scene-object singletons: the first object of a class to be created is the
// instance; any later one is rejected.
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "game/flow/FirstInstance.h"
#include "game/flow/TypeName.h"

template <typename T>
class SingletonMono : public engine::Component {
  public:
    virtual void PreLoad() {}

  protected:
    void OnCreate() override {
        if (!KeepFirstInstance(instance, *static_cast<T*>(this))) {
            engine::LogWarning("[MonoSingleton] Class {} is initialized multiple times",
                               FullTypeName<T>());
            return;
        }
        OnAwake();
    }

    // Run once, when this object becomes the instance.
    virtual void OnAwake() {}

    void OnDestroy() override {
        // A rejected duplicate leaves the known instance alone, so the survivor stays the instance.
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

    // Becomes the instance unless one is known (used when an accessor creates the object itself).
    static void Adopt(T* created) {
        if (!instance) instance = created;
    }

    static inline engine::Weak<T> instance;
};

// The persistent variants: the object is moved out of the loaded scene before anything else.
template <typename Base>
class KeptAcrossScenes : public Base {
  protected:
    void OnCreate() override {
        this->Object().GetWorld().MarkPersistent(this->Object());
        Base::OnCreate();
    }
};
