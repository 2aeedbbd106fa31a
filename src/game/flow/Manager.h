#pragma once
#include "engine/scene/Component.h"
#include "game/flow/IManager.h"

// A scene behaviour that takes part in the play's life cycle. Init may run more than once.
class Manager : public engine::Component, public IManager {
  public:
    bool Initialized() const { return initialized; }

    void Init() override { initialized = true; }
    void GameOver(float delay) override {}
    void RePlay() override {}
    void StartGame() override {}
    void GameWin() override {}
    void Next() override {}

  protected:
    bool initialized = false;
};
