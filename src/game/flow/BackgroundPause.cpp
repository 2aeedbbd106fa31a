#include "game/flow/BackgroundPause.h"

#include "engine/device/AppLifecycle.h"
#include "game/flow/screens/GamePlayController.h"

void BackgroundPause::OnCreate() {
    listener = engine::AppLifecycle::AddListener([](engine::AppEvent event) {
        if (event == engine::AppEvent::Paused) PauseGameInPlay();
    });
}

void BackgroundPause::OnDestroy() {
    engine::AppLifecycle::RemoveListener(listener);
}

// The pause button's own rule says whether there is a game to pause.
void BackgroundPause::PauseGameInPlay() {
    if (GamePlayController* play = GamePlayController::Instance()) play->ShowPauseUI();
}
