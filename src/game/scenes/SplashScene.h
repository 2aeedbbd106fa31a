#pragma once
namespace engine {
class World;
}

// The first scene: the splash picture with its bar, and the loading cover and scene loader that
// every later scene switch uses.
void BuildSplashScene(engine::World& world);
