#pragma once
#include "game/flow/Manager.h"

// A manager that registers with the scene's GameManager while it is active. Subclasses that
// override the activation hooks call these first.
class SubManager : public Manager {
  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};
