/*
 * Prepares the bar, fades in and loads the home scene, reporting progress through a weak handle in
 * case the splash goes first.
 */
#include "game/flow/screens/SplashScene.h"

#include "game/flow/Scenes.h"

void SplashScene::OnCreate() {
    DefaultProgressBar();
}

void SplashScene::OnStart() {
    FadeIn();
    engine::Weak<SplashScene> self = this;
    auto report = [self](float percent) {
        if (SplashScene* splash = self.Get()) splash->ShowProgressPercent(percent);
    };
    Scenes::Instance()->LoadAsync(SceneDefined::Index::Home, report, nullptr, kHomeHold);
}
