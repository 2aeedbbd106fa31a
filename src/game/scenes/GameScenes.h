#pragma once
namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The scene the program opens first.
inline constexpr int kFirstScene = 2;

// Fills the build table with the game's scenes and registers their templates and pictures.
void RegisterGameScenes(engine::SceneManager& scenes);

// The objects that live across scene loads (application state, pools, sound), made before the
// first scene so that no scene has to carry them.
void CreatePersistentObjects(engine::World& world);
