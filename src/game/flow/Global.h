#pragma once
// What the whole application shares across scene loads: which screen it shows, the chosen game
// mode, and the scene switches every screen uses.
#include <functional>
#include <memory>
#include <string>

#include "game/flow/AppState.h"
#include "game/flow/GameData.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/Scenes.h"
#include "game/flow/SingletonFree.h"

class Global : public SingletonFreeAlive<Global> {
  public:
    using Callback = std::function<void()>;

    // How long a switch behind the cover holds the new scene back, in seconds.
    static constexpr float kSwitchHold = 0.5f;

    ::AppState AppState() const { return appState; }
    void SetAppState(::AppState state) { appState = state; }
    // Lives as long as this object; dropped when it is destroyed.
    ::GameData& GameData() { return *gameData; }

    // Set when a game scene load is asked for; nothing reads it.
    bool Played = false;
    // Never set.
    bool FirstTimeOpen = false;

    // Every switch that loads a scene first hides the transient notice.

    // Behind the cover to the game scene, then `callback`. Already in game: with `replay` the
    // scene reloads at once (no cover, no callback), otherwise nothing happens.
    void GoGameScene(Callback callback, bool replay);
    // The same for the home scene, with `reload`.
    void GoHomeScene(Callback callback, bool reload);
    // In the background, without the cover and without changing AppState.
    void LoadScene(int sceneId, Scenes::OnFinish onFinish, Scenes::OnLoading onLoading,
                   float delayTime);
    void LoadGameScene(Scenes::OnFinish onFinish, Scenes::OnLoading onLoading, float delayTime);
    // At once.
    void LoadScene(const std::string& sceneName);

    void Pause();
    void Resume();
    void Quit();
    void SaveGameData() {}

  protected:
    void OnAwake() override;
    void OnDestroy() override;

  private:
    static void HideNotice();
    void SwitchTo(::AppState state, SceneDefined::Index scene, Callback callback, bool reload);

    ::AppState appState = ::AppState::OnLoading;
    std::unique_ptr<::GameData> gameData = std::make_unique<::GameData>();
};
