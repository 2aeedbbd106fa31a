/*
 * Moves the application between its screens and passes on pause, resume and quit. GoGameScene and
 * GoHomeScene meet in SwitchTo, which compares the wanted state with appState to choose between a
 * reload, nothing, or a covered background load through Scenes. The LoadScene calls go to Scenes
 * directly and leave appState alone, so a later switch still compares with the old screen.
 */
#include "game/flow/Global.h"

#include "engine/engine/Engine.h"
#include "engine/time/Time.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/Transition.h"
#include "game/ui/NotificationText.h"

void Global::GoGameScene(Callback callback, bool replay) {
    Played = true;
    SwitchTo(::AppState::OnIngame, SceneDefined::Index::GamePlay, std::move(callback), replay);
}

void Global::GoHomeScene(Callback callback, bool reload) {
    SwitchTo(::AppState::OnHome, SceneDefined::Index::Home, std::move(callback), reload);
}

void Global::SwitchTo(::AppState state, SceneDefined::Index scene, Callback callback, bool reload) {
    if (appState == state) {
        if (!reload) return;
        HideNotice();
        Scenes::Instance()->Reload();
        return;
    }
    // Recorded before the load has finished, so asking again for the same screen without a reload
    // is ignored while it is still loading.
    appState = state;
    HideNotice();
    Scenes::OnLoading report;
    if (Transition* cover = Transition::Instance()) {
        cover->FadeIn();
        // The report is kept by the running load and may be called after the cover is gone, hence
        // the weak handle. With no cover the report stays empty and Scenes skips it.
        report = [weak = engine::Weak<Transition>(cover)](float percent) {
            if (Transition* shown = weak.Get()) shown->ShowProgressPercent(percent);
        };
    }
    Scenes::Instance()->LoadAsync(scene, std::move(report), std::move(callback), kSwitchHold);
}

void Global::LoadScene(int sceneId, Scenes::OnFinish onFinish, Scenes::OnLoading onLoading,
                       float delayTime) {
    HideNotice();
    Scenes::Instance()->LoadAsync(sceneId, std::move(onLoading), std::move(onFinish), delayTime);
}

void Global::LoadGameScene(Scenes::OnFinish onFinish, Scenes::OnLoading onLoading,
                           float delayTime) {
    Played = true;
    LoadScene(static_cast<int>(SceneDefined::Index::GamePlay), std::move(onFinish),
              std::move(onLoading), delayTime);
}

void Global::LoadScene(const std::string& sceneName) {
    HideNotice();
    Scenes::Instance()->Load(sceneName);
}

void Global::HideNotice() {
    // A notice is about the screen it was shown on.
    if (NotificationText* notice = NotificationText::Instance()) notice->Hide();
}

void Global::Pause() {
    EventDispatcher::Instance().Dispatch(EventKey::OnAppPause);
}

void Global::Resume() {
    EventDispatcher::Instance().Dispatch(EventKey::OnAppResume);
}

void Global::Quit() {
    engine::Engine::Current().Quit();
}

void Global::OnAwake() {
    engine::Time::SetTargetFrameRate(60);
}

// After this GameData() has no object to refer to, so it must not be called any more.
void Global::OnDestroy() {
    SingletonFreeAlive<Global>::OnDestroy();
    gameData.reset();
}
