#include "app/GameStarter.h"

#include "engine/engine/Engine.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"

namespace app {

GameStarter::GameStarter(engine::Engine& engine, GameMode mode, int level) : engine(engine) {
    Global::Instance()->GameData().SetGameMode(mode);
    PrefData::SetLevelMode(level);
    // After the frame's logic: the scene's objects have all had their first-frame set-up.
    hook = engine.AddHook(engine::FramePhase::AfterFrame, [this] { AfterFrame(); });
}

GameStarter::~GameStarter() {
    engine.RemoveHook(hook);
}

void GameStarter::AfterFrame() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager == started.Get()) return;
    started = manager;
    manager->StartGame();
}

}  // namespace app
