/*
 * Passes the free functions on to PoolManager; the shorter Spawn forms chain into the longest one,
 * with no parent, a zero position and no rotation as defaults.
 */
#include "game/flow/ObjectPoolExtensions.h"

#include "game/flow/PoolManager.h"

engine::SceneObject* Spawn(const engine::Template* tpl, engine::SceneObject* parent,
                           engine::Vec2 position) {
    return PoolManager::Spawn(tpl, parent, position, 0.0f);
}

engine::SceneObject* Spawn(const engine::Template* tpl, engine::SceneObject* parent) {
    return Spawn(tpl, parent, engine::Vec2{});
}

engine::SceneObject* Spawn(const engine::Template* tpl) {
    return Spawn(tpl, nullptr);
}

void Recycle(engine::SceneObject* obj) {
    PoolManager::Recycle(obj);
}

void CreatePool(engine::Template* tpl) {
    // Size 0 still registers the template, which is what makes Recycle keep its copies.
    CreatePool(tpl, 0);
}

void CreatePool(engine::Template* tpl, int initialPoolSize) {
    PoolManager::CreatePool(tpl, initialPoolSize);
}
