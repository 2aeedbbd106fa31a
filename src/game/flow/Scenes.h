#pragma once
// Scene loads for every screen: at once, or in the background with a hold before the new scene
// takes over and a progress report each frame of the hold.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/SingletonFree.h"

class Scenes : public SingletonFreeAlive<Scenes> {
  public:
    using OnLoading = std::function<void(float percent)>;
    using OnFinish = std::function<void()>;
    using AsyncLoadPtr = std::shared_ptr<engine::AsyncLoad>;

    std::string currentSceneName = "Logo";
    double loadStartTime = 0;
    double loadFinishTime = 0;
    // Loads whose progress PercentLoaded averages; nothing adds to it.
    std::vector<AsyncLoadPtr> _asyncList;

    // "Logo", "Home" or "GamePlay".
    static std::string NameOf(SceneDefined::Index index);

    // The active scene again, at once.
    void Reload();
    // At once; a name is a scene name ("Home") or its asset path.
    void Load(const std::string& name);
    void Load(SceneDefined::Index index);
    void Load(int buildIndex);

    // In the background, replacing the loaded scenes. With `delayTime` > 0 the new scene waits
    // that long before it becomes active and `onLoading` hears the progress every frame of the
    // wait; `onFinish` runs once the new scene is up. A scene missing from the table is logged
    // and nothing happens: no report, no finish, and a null load.
    AsyncLoadPtr LoadAsync(SceneDefined::Index index, OnLoading onLoading, OnFinish onFinish,
                           float delayTime);
    AsyncLoadPtr LoadAsync(int buildIndex, OnLoading onLoading, OnFinish onFinish, float delayTime);
    AsyncLoadPtr LoadAsync(const std::string& name, OnLoading onLoading, OnFinish onFinish,
                           float delayTime);
    // Only start the load.
    AsyncLoadPtr LoadAsync(SceneDefined::Index index);
    AsyncLoadPtr LoadAsync(int buildIndex);
    AsyncLoadPtr LoadAsync(const std::string& name);

    // Mean progress of _asyncList, 0.9 counting as whole; 1 when it is empty.
    float PercentLoaded() const;

  private:
    engine::Sequence WaitForLoad(AsyncLoadPtr load, OnLoading onLoading, OnFinish onFinish,
                                 float delayTime);
};
