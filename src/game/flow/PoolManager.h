#pragma once
// Keeps switched-off copies of templates so that play reuses objects instead of making and
// destroying them. One process-wide manager; its pools outlive scene loads.
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "game/flow/SingletonFree.h"
#include "game/flow/StartupPool.h"

class PoolManager : public SingletonFreeAlive<PoolManager> {
  public:
    StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
    std::vector<StartupPool> startupPools;

    // A pool of `initialPoolSize` switched-off copies, parented to the manager. Nothing when the
    // template is missing or already has a pool; the template's own active state is kept.
    static void CreatePool(engine::Template* tpl, int initialPoolSize);
    // A copy placed under `parent` (none: the scene root), switched on when it came from the pool.
    static engine::SceneObject* Spawn(const engine::Template* tpl, engine::SceneObject* parent,
                                      engine::Vec2 localPosition, float localRotation);
    // Back to its pool when it was handed out by one; destroyed otherwise.
    static void Recycle(engine::SceneObject* obj);
    // Once per manager: the pools listed in the singleton's settings.
    static void CreateStartupPools(PoolManager& manager);

  protected:
    void OnCreate() override;
    void OnAwake() override;
    void OnStart() override;

  private:
    static void CreatePools(const std::vector<StartupPool>& entries);

    struct SpawnRecord {
        const engine::Template* tpl;
        // Addresses are reused after a destroy; the handle tells a stale record from a live one.
        engine::Weak<engine::SceneObject> object;
    };

    engine::SceneObject* TakePooled(const engine::Template* tpl);
    bool TakeRecord(engine::SceneObject* obj, const engine::Template*& tpl);
    void ForgetPooled(engine::SceneObject* obj);

    // Oldest first: taken from the front, recycled to the back.
    std::unordered_map<const engine::Template*, std::deque<engine::Weak<engine::SceneObject>>>
        pooledObjects;
    std::unordered_map<const engine::SceneObject*, SpawnRecord> spawnedObjects;
    bool startupPoolsCreated = false;
};
