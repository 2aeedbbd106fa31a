#include "game/scenes/GameScenes.h"

#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "game/art/BackgroundArt.h"
#include "game/art/PlaceholderArt.h"
#include "game/art/ShellArt.h"
#include "game/flow/BackgroundPause.h"
#include "game/flow/Global.h"
#include "game/flow/PoolManager.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/Scenes.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/SplashScene.h"
#include "game/services/AdsManager.h"
#include "game/sound/SoundManagerBuilder.h"
#include "game/ui/PanelTemplates.h"
#include "game/ui/PopupUIBuilder.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
    art::RegisterPlaceholderArt(textures);
    art::RegisterShellArt(textures);
    art::RegisterBackgroundArt(textures);
    RegisterPanelTemplates();
    scenes.Register(
        {static_cast<int>(SceneDefined::Index::Logo), SceneDefined::Name::Logo, BuildSplashScene});
    scenes.Register(
        {static_cast<int>(SceneDefined::Index::Home), SceneDefined::Name::Home, BuildHomeScene});
    scenes.Register({static_cast<int>(SceneDefined::Index::GamePlay), SceneDefined::Name::GamePlay,
                     BuildGamePlayScene});
}

void CreatePersistentObjects(engine::World& world) {
    // Everything made here, and whatever it makes for itself (the advertising bridge's
    // main-thread queue), belongs to the persistent area at once: the first scene load comes
    // before any of them has had a frame.
    const engine::SceneId scene = world.CreatingScene();
    world.SetCreatingScene(engine::kPersistentScene);
    world.CreateObject("Global").AddComponent<Global>();
    world.CreateObject("PoolManager").AddComponent<PoolManager>();
    AddSoundManager(world);
    AddNotificationText(world);
    world.CreateObject("AdsManager").AddComponent<AdsManager>();
    world.CreateObject("Scenes").AddComponent<Scenes>();
    world.CreateObject("BackgroundPause").AddComponent<BackgroundPause>();
    // Built, so the cover's parts are in place before it wakes.
    world.BeginBuild();
    BuildLoadingCover(world);
    world.EndBuild();
    world.SetCreatingScene(scene);
}
