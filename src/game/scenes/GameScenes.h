#pragma once
namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The scene the program opens first: the splash.
inline constexpr int kFirstScene = 0;
// Where the program goes straight to when asked to start a game at once.
inline constexpr int kGamePlayScene = 2;

// Fills the build table with the game's scenes and registers their templates and pictures.
void RegisterGameScenes(engine::SceneManager& scenes);

// The objects that live across scene loads (application state, pools, sound, the transient
// notice, advertising, the scene loader and its loading cover), made before the first scene so
// that no scene has to carry them: a run that opens straight on the game has them too.
void CreatePersistentObjects(engine::World& world);
