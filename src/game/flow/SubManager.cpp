/*
 * Adds an active manager to the GameManager, initializing it first; with no GameManager, Init() is
 * skipped as well.
 */
#include "game/flow/SubManager.h"

#include "game/flow/GameManager.h"

void SubManager::OnActivate() {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) return;
    if (!initialized) Init();
    gameManager->AddThread(this);
}

void SubManager::OnDeactivate() {
    if (GameManager* gameManager = GameManager::Instance()) gameManager->RemoveThread(this);
}
