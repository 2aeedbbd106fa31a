/*
 * Gives callers pooled objects without naming PoolManager; a template needs CreatePool first,
 * otherwise Spawn makes a new copy and Recycle destroys it.
 */
#pragma once
// The pool shortcuts every caller uses.
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

engine::SceneObject* Spawn(const engine::Template* tpl, engine::SceneObject* parent,
                           engine::Vec2 position);
engine::SceneObject* Spawn(const engine::Template* tpl, engine::SceneObject* parent);
engine::SceneObject* Spawn(const engine::Template* tpl);
void Recycle(engine::SceneObject* obj);
void CreatePool(engine::Template* tpl);
void CreatePool(engine::Template* tpl, int initialPoolSize);
