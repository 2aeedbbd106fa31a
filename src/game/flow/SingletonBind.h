#pragma once
// A scene singleton that must be placed in a scene; nothing is made when it is missing.
#include <utility>

#include "engine/core/Log.h"
#include "game/flow/SceneSearch.h"
#include "game/flow/SingletonMono.h"

template <typename T>
class SingletonBind : public SingletonMono<T> {
  public:
    // Null when no scene holds one. The error line is said once while it stays missing, so a
    // caller that asks every frame does not flood the log; finding one again re-arms it.
    static T* Instance() {
        if (!SingletonMono<T>::instance) SingletonMono<T>::instance = FindInScene<T>();
        if (SingletonMono<T>::instance) {
            absenceReported = false;
        } else if (!std::exchange(absenceReported, true)) {
            engine::LogError("[Singleton] Class {} must be added to scene before run!",
                             FullTypeName<T>());
        }
        return SingletonMono<T>::instance.Get();
    }

  private:
    static inline bool absenceReported = false;
};

template <typename T>
class SingletonBindAlive : public KeptAcrossScenes<SingletonBind<T>> {};
