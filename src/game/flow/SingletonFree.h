/*
 * Lookup goes from the known weak reference to a scene search and only then to creation, so an
 * object already placed in a scene is used before a new one is made.
 */
#pragma once
// A scene singleton that is made empty, on its own object, when no scene holds one.
#include <string>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "game/flow/SceneSearch.h"
#include "game/flow/SingletonMono.h"

template <typename T>
class SingletonFree : public SingletonMono<T> {
  public:
    static T* Instance() {
        if (!SingletonMono<T>::instance) {
            SingletonMono<T>::instance = FindInScene<T>();
            if (!SingletonMono<T>::instance) CreateEmpty();
        }
        return SingletonMono<T>::instance.Get();
    }

  private:
    static void CreateEmpty() {
        engine::LogWarning("[Singleton] Class {} not found! Create empty instance",
                           FullTypeName<T>());
        engine::World& world = engine::Engine::Current().GetWorld();
        engine::SceneObject& object = world.CreateObject(std::string(ClassName<T>()));
        // The component's own creation hook may already have made it the instance; Adopt() writes
        // only when none is known.
        SingletonMono<T>::Adopt(object.AddComponent<T>());
    }
};

template <typename T>
class SingletonFreeAlive : public KeptAcrossScenes<SingletonFree<T>> {};
