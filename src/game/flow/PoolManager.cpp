#include "game/flow/PoolManager.h"

#include <algorithm>

#include "engine/engine/Engine.h"
#include "engine/scene/World.h"

namespace {

// A new copy built in place: its hooks run once it is under its parent at its position.
engine::SceneObject* MakeCopy(const engine::Template& tpl, engine::SceneObject* parent,
                              engine::Vec2 localPosition, float localRotation) {
    engine::World& world = engine::Engine::Current().GetWorld();
    world.BeginBuild();
    engine::SceneObject* copy = engine::Resources::Instantiate(tpl);
    copy->SetParent(parent);
    copy->SetLocalPosition(localPosition);
    copy->SetLocalRotation(localRotation);
    world.EndBuild();
    return copy;
}

}  // namespace

void PoolManager::OnCreate() {
    PoolManager* known = instance.Get();
    if (known && known != this && !startupPools.empty()) {
        if (startupPoolMode == StartupPoolMode::WhenCreated) {
            CreateStartupPools(*this);
            // That reads the singleton's list; this object's own entries would be lost with it.
            CreatePools(startupPools);
        } else {
            known->startupPools.insert(known->startupPools.end(), startupPools.begin(),
                                       startupPools.end());
        }
    }
    // A duplicate is rejected here.
    SingletonFreeAlive<PoolManager>::OnCreate();
}

void PoolManager::OnAwake() {
    if (startupPoolMode == StartupPoolMode::WhenCreated) CreateStartupPools(*this);
}

void PoolManager::OnStart() {
    if (startupPoolMode == StartupPoolMode::BeforeFirstFrame && instance.Get() == this)
        CreateStartupPools(*this);
}

void PoolManager::CreateStartupPools(PoolManager& manager) {
    if (manager.startupPoolsCreated) return;
    manager.startupPoolsCreated = true;
    CreatePools(Instance()->startupPools);
}

void PoolManager::CreatePools(const std::vector<StartupPool>& entries) {
    for (const StartupPool& entry : entries) CreatePool(entry.template_, entry.size);
}

void PoolManager::CreatePool(engine::Template* tpl, int initialPoolSize) {
    PoolManager& self = *Instance();
    if (!tpl || self.pooledObjects.contains(tpl)) return;
    auto& pool = self.pooledObjects[tpl];
    if (initialPoolSize <= 0) return;
    // Copies are made switched off, so none of their hooks run while they wait in the pool.
    const bool wasActive = tpl->active;
    tpl->active = false;
    while (static_cast<int>(pool.size()) < initialPoolSize) {
        engine::SceneObject* copy = engine::Resources::Instantiate(*tpl);
        copy->SetParent(&self.Object());
        pool.emplace_back(copy);
    }
    tpl->active = wasActive;
}

engine::SceneObject* PoolManager::Spawn(const engine::Template* tpl, engine::SceneObject* parent,
                                        engine::Vec2 localPosition, float localRotation) {
    if (!tpl) return nullptr;
    PoolManager& self = *Instance();
    if (!self.pooledObjects.contains(tpl))
        return MakeCopy(*tpl, parent, localPosition, localRotation);
    engine::SceneObject* obj = self.TakePooled(tpl);
    if (obj) {
        obj->SetParent(parent);
        obj->SetLocalPosition(localPosition);
        obj->SetLocalRotation(localRotation);
        obj->SetActive(true);
    } else {
        // Keeps the template's own active state.
        obj = MakeCopy(*tpl, parent, localPosition, localRotation);
    }
    self.spawnedObjects[obj] = {tpl, obj};
    return obj;
}

engine::SceneObject* PoolManager::TakePooled(const engine::Template* tpl) {
    auto& pool = pooledObjects[tpl];
    while (!pool.empty()) {
        engine::SceneObject* obj = pool.front().Get();
        pool.pop_front();
        if (obj) return obj;
    }
    return nullptr;
}

void PoolManager::Recycle(engine::SceneObject* obj) {
    if (!obj) return;
    PoolManager& self = *Instance();
    const engine::Template* tpl = nullptr;
    if (self.TakeRecord(obj, tpl)) {
        self.pooledObjects[tpl].emplace_back(obj);
        obj->SetParent(&self.Object());
        obj->SetActive(false);
        return;
    }
    // Not handed out by a pool, or recycled twice. The destroy lands at the end of the frame,
    // so a copy already back in a pool is taken out now and cannot be handed out meanwhile.
    if (obj->Parent() == &self.Object()) self.ForgetPooled(obj);
    obj->GetWorld().Destroy(*obj);
}

bool PoolManager::TakeRecord(engine::SceneObject* obj, const engine::Template*& tpl) {
    auto found = spawnedObjects.find(obj);
    if (found == spawnedObjects.end()) return false;
    const bool live = found->second.object == obj;
    tpl = found->second.tpl;
    spawnedObjects.erase(found);
    return live;
}

void PoolManager::ForgetPooled(engine::SceneObject* obj) {
    for (auto& [tpl, pool] : pooledObjects)
        std::erase_if(pool, [obj](const engine::Weak<engine::SceneObject>& w) { return w == obj; });
}
