#pragma once
// A scene singleton that must be placed in a scene; nothing is made when it is missing.
#include "engine/core/Log.h"
#include "game/flow/SceneSearch.h"
#include "game/flow/SingletonMono.h"

template <typename T>
class SingletonBind : public SingletonMono<T> {
  public:
    // Null, with an error line, when no scene holds one.
    static T* Instance() {
        if (!SingletonMono<T>::instance) {
            SingletonMono<T>::instance = FindInScene<T>();
            if (!SingletonMono<T>::instance)
                engine::LogError("[Singleton] Class {} must be added to scene before run!",
                                 FullTypeName<T>());
        }
        return SingletonMono<T>::instance.Get();
    }
};

template <typename T>
class SingletonBindAlive : public KeptAcrossScenes<SingletonBind<T>> {};
