#pragma once
// What the whole application shares across scene loads: which screen it shows and the chosen
// game mode.
#include <memory>

#include "game/flow/AppState.h"
#include "game/flow/GameData.h"
#include "game/flow/SingletonFree.h"

class Global : public SingletonFreeAlive<Global> {
  public:
    ::AppState AppState() const { return appState; }
    void SetAppState(::AppState state) { appState = state; }
    // Lives as long as this object; dropped when it is destroyed.
    ::GameData& GameData() { return *gameData; }

  protected:
    void OnAwake() override;
    void OnDestroy() override;

  private:
    ::AppState appState = ::AppState::OnLoading;
    std::unique_ptr<::GameData> gameData = std::make_unique<::GameData>();
};
