#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Weak.h"
#include "game/flow/EventCallback.h"
#include "game/flow/EventKey.h"
#include "game/flow/GameState.h"
#include "game/flow/Manager.h"

// The play's state machine: one per gameplay scene, driving the managers that registered with it.
// The state itself is static and outlives scene loads.
class GameManager : public Manager {
  public:
    using ActionManager = std::function<void(Manager&)>;

    // Searches the scene the first time (or after the known one was destroyed) and runs Init on
    // the one it finds. Null when the scene has none.
    static GameManager* Instance();
    static void SetState(GameState s) { gameState = s; }
    static bool IsPlaying() { return gameState == GameState::Playing; }
    static bool IsState(GameState s) { return gameState == s; }
    static GameState State() { return gameState; }

    // Each step sets the state, runs the step on every manager, then dispatches its event.
    void Init() override;
    void GameOver(float delay) override;
    void RePlay() override;
    void StartGame() override;
    void GameWin() override;
    void Next() override;
    virtual void RunAllAction(const ActionManager& action);
    virtual void AddThread(Manager* manager);
    virtual void RemoveThread(Manager* manager);

    void SendEvent(EventKey key, const EventPayload& data);
    const std::vector<engine::Weak<Manager>>& Managers() const { return managers; }

  protected:
    void OnCreate() override;

  private:
    void RunStep(std::optional<GameState> state, const ActionManager& action, EventKey key);

    static inline engine::Weak<GameManager> instance;
    static inline GameState gameState = GameState::None;
    std::vector<engine::Weak<Manager>> managers;
};
