#pragma once
// The rule of every single-instance scene object: the first one created is the instance, and a
// later one is rejected.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/scene/World.h"

// Makes `self` the instance when none is known; true when it is the instance. A rejected object
// goes inert now and is removed at the end of the frame: destroying it from inside its own
// creation hook would free it while the engine is still switching it on.
template <typename T>
bool KeepFirstInstance(engine::Weak<T>& instance, T& self) {
    if (!instance) instance = &self;
    if (instance.Get() == &self) return true;
    engine::SceneObject& object = self.Object();
    object.SetActive(false);
    object.GetWorld().Destroy(object);
    return false;
}
