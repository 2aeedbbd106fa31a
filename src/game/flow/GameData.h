#pragma once
#include "game/flow/GameMode.h"

// The chosen game mode, one instance for the life of the application.
class GameData {
  public:
    ::GameMode GameMode() const { return gameMode_; }
    void SetGameMode(::GameMode mode) { gameMode_ = mode; }

  private:
    ::GameMode gameMode_ = ::GameMode::None;
};
