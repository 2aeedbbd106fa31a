#pragma once
// Scene search for the single objects of the game.
#include "engine/engine/Engine.h"
#include "engine/scene/World.h"

template <typename T>
T* FindInScene() {
    return engine::Engine::Current().GetWorld().FindComponent<T>();
}
