/*
 * Turns each step of a play into a broadcast. A step such as StartGame gives RunStep a state, a
 * call and an event key; RunStep sets the shared static state, makes the call on the registered
 * managers in the order they joined, then dispatches the event. Managers and listeners therefore
 * already see the new state when they are told.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/SceneSearch.h"

GameManager* GameManager::Instance() {
    if (!instance) {
        if (GameManager* found = FindInScene<GameManager>()) {
            instance = found;
            // The handle is stored before Init runs, so a manager or listener that asks for
            // Instance() during Init gets this object instead of starting a second Init.
            found->Init();
        }
    }
    return instance.Get();
}

void GameManager::OnCreate() {
    // Already known when a sub-manager found this object first; its Init has run then.
    if (instance) return;
    instance = this;
    Init();
}

void GameManager::RunStep(std::optional<GameState> state, const ActionManager& action,
                          EventKey key) {
    // Init passes no state, so whatever the last play left in the static state stays until another
    // step or SetState changes it.
    if (state) SetState(*state);
    RunAllAction(action);
    SendEvent(key, {});
}

void GameManager::Init() {
    Manager::Init();
    RunStep(
        std::nullopt, [](Manager& m) { m.Init(); }, EventKey::MANAGER_INIT);
}

void GameManager::StartGame() {
    RunStep(
        GameState::Playing, [](Manager& m) { m.StartGame(); }, EventKey::MANAGER_STARTGAME);
}

// The delay is only passed on to the managers; the state and the event change at once.
void GameManager::GameOver(float delay) {
    RunStep(
        GameState::Over, [delay](Manager& m) { m.GameOver(delay); }, EventKey::MANAGER_LOSE);
}

void GameManager::RePlay() {
    RunStep(
        GameState::Playing, [](Manager& m) { m.RePlay(); }, EventKey::MANAGER_REPLAY);
}

void GameManager::Next() {
    RunStep(
        GameState::Playing, [](Manager& m) { m.Next(); }, EventKey::MANAGER_NEXT);
}

void GameManager::GameWin() {
    RunStep(
        GameState::Win, [](Manager& m) { m.GameWin(); }, EventKey::MANAGER_WIN);
}

void GameManager::RunAllAction(const ActionManager& action) {
    // By index: a manager must not register during a broadcast, but if one does, the walk stays
    // valid.
    for (size_t i = 0; i < managers.size(); ++i) {
        Manager* manager = managers[i].Get();
        if (!manager) {
            engine::LogError("Manager not found");
            continue;
        }
        if (action) action(*manager);
    }
}

void GameManager::AddThread(Manager* manager) {
    // `manager` must not be null. There is no check for duplicates: a manager added twice gets
    // each step twice, and RemoveThread takes out one entry per call.
    managers.emplace_back(manager);
    manager->Init();
}

void GameManager::RemoveThread(Manager* manager) {
    if (!manager) return;  // a destroyed entry also reads as null; leave it to the broadcast
    auto found = std::find(managers.begin(), managers.end(), manager);
    if (found != managers.end()) managers.erase(found);
}

void GameManager::SendEvent(EventKey key, const EventPayload& data) {
    EventDispatcher::Instance().Dispatch(key, data);
}
