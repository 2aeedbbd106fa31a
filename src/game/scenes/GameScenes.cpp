#include "game/scenes/GameScenes.h"

#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "game/art/PlaceholderArt.h"
#include "game/art/ShellArt.h"
#include "game/flow/Global.h"
#include "game/flow/PoolManager.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/screens/DataManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/SplashScene.h"
#include "game/services/AdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerBuilder.h"
#include "game/ui/PanelTemplates.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
    art::RegisterPlaceholderArt(textures);
    art::RegisterShellArt(textures);
    RegisterPanelTemplates();
    scenes.Register(
        {static_cast<int>(SceneDefined::Index::Logo), SceneDefined::Name::Logo, BuildSplashScene});
    scenes.Register(
        {static_cast<int>(SceneDefined::Index::Home), SceneDefined::Name::Home, BuildHomeScene});
    scenes.Register({static_cast<int>(SceneDefined::Index::GamePlay), SceneDefined::Name::GamePlay,
                     BuildGamePlayScene});
}

namespace {

// What the advertising bridge asks of the rest of the game, always on the main thread.
void ConnectAdsToGame() {
    AdsManager::Hooks.pauseBackgroundMusic = [] {
        if (auto* sound = SoundManager::Instance()) sound->PauseBackgroundMusic(false, 1);
    };
    AdsManager::Hooks.resumeBackgroundMusic = [] {
        if (auto* sound = SoundManager::Instance()) sound->PlayBackgroundMusic(true, true, 1);
    };
    AdsManager::Hooks.setUnlockChar = [](bool check) {
        if (DataManager* data = DataManager::Instance()) data->SetUnlockChar(check);
    };
}

}  // namespace

void CreatePersistentObjects(engine::World& world) {
    // Everything made here, and whatever it makes for itself (the advertising bridge's
    // main-thread queue), belongs to the persistent area at once: the first scene load comes
    // before any of them has had a frame.
    const engine::SceneId scene = world.CreatingScene();
    world.SetCreatingScene(engine::kPersistentScene);
    world.CreateObject("Global").AddComponent<Global>();
    world.CreateObject("PoolManager").AddComponent<PoolManager>();
    AddSoundManager(world);
    ConnectAdsToGame();
    world.CreateObject("AdsManager").AddComponent<AdsManager>();
    world.SetCreatingScene(scene);
}
