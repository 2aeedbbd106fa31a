#pragma once
// Base of the scene-object singletons: the first object of a class to be created is the
// instance; any later one is rejected.
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/scene/World.h"
#include "game/flow/TypeName.h"

template <typename T>
class SingletonMono : public engine::Component {
  public:
    virtual void PreLoad() {}

  protected:
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
        } else if (instance.Get() != self) {
            engine::LogWarning("[MonoSingleton] Class {} is initialized multiple times",
                               FullTypeName<T>());
            RejectDuplicate();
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

  private:
    void RejectDuplicate() {
        // Destroying an object from inside its own creation hook would free it while the engine
        // is still switching it on, so it goes inert now and is removed at the end of the frame.
        engine::SceneObject& object = Object();
        object.SetActive(false);
        object.GetWorld().Destroy(object);
    }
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
