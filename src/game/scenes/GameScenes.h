#pragma once
namespace engine {
class SceneManager;
}

// The scene the program opens first.
inline constexpr int kFirstScene = 2;

// Fills the build table with the game's scenes and registers their templates and pictures.
void RegisterGameScenes(engine::SceneManager& scenes);
