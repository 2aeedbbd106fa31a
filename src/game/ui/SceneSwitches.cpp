/*
 * Starts a scene load behind the cover and hands the loader the callbacks that finish the switch.
 * The callbacks look up their managers when they run and skip a missing one, whereas Global must
 * exist when the switch is requested.
 */
#include "game/ui/SceneSwitches.h"

#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/Transition.h"
#include "game/services/AdsManager.h"

namespace {

constexpr float kReloadHold = 0.5f;

void StartGame() {
    if (GameManager* game = GameManager::Instance()) game->StartGame();
    if (Transition* cover = Transition::Instance()) cover->FadeOut({});
}

void ShowProgress(float percent) {
    if (Transition* cover = Transition::Instance()) cover->ShowProgressPercent(percent);
}

void Interstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowFull({}, false);
}

// With a cover the interstitial is the fade's callback; without one it is asked for at once.
void FadeOutThenInterstitial() {
    if (Transition* cover = Transition::Instance())
        cover->FadeOut(Interstitial);
    else
        Interstitial();
}

}  // namespace

void ReloadGameScene() {
    if (Transition* cover = Transition::Instance()) cover->FadeIn();
    Global::Instance()->LoadGameScene(StartGame, ShowProgress, kReloadHold);
}

void GoHomeWithInterstitial() {
    Global::Instance()->GoHomeScene(FadeOutThenInterstitial, false);
}
