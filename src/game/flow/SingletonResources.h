#pragma once
// A scene singleton made from its own template, "Prefabs/<Class>/<Class>".
#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/resources/Resources.h"
#include "game/flow/SingletonMono.h"

template <typename T>
class SingletonResources : public SingletonMono<T> {
  public:
    static std::string TemplatePath() { return fmt::format("Prefabs/{0}/{0}", ClassName<T>()); }

    // Null, with an error line, when the template is missing or carries no T.
    static T* Instance() {
        if (!SingletonMono<T>::instance) CreateFromTemplate();
        return SingletonMono<T>::instance.Get();
    }

  private:
    static void CreateFromTemplate() {
        const std::string path = TemplatePath();
        engine::SceneObject* object = engine::Resources::Instantiate(path);
        T* created = object ? object->GetComponent<T>() : nullptr;
        if (!created) {
            engine::LogError("[{}] Wrong resources path: {}!", ClassName<T>(), path);
            // A copy without T is of no use to anyone; do not leave it in the scene.
            if (object) engine::Engine::Current().GetWorld().DestroyImmediate(*object);
            return;
        }
        SingletonMono<T>::Adopt(created);
    }
};

template <typename T>
class SingletonResourcesAlive : public KeptAcrossScenes<SingletonResources<T>> {};
