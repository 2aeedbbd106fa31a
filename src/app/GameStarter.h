#pragma once
// Starts a game in every gameplay scene that comes up, as the difficulty choice would once the
// scene has loaded.
#include "engine/scene/Weak.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameMode.h"

namespace engine {
class Engine;
}

namespace app {

class GameStarter {
  public:
    // Chooses the mode and the difficulty (stored where the game reads them).
    GameStarter(engine::Engine& engine, GameMode mode, int level);
    ~GameStarter();
    GameStarter(const GameStarter&) = delete;
    GameStarter& operator=(const GameStarter&) = delete;

  private:
    void AfterFrame();

    engine::Engine& engine;
    int hook = 0;
    engine::Weak<GameManager> started;
};

}  // namespace app
