#include "game/scenes/GameScenes.h"

#include "engine/engine/Engine.h"
#include "game/art/PlaceholderArt.h"
#include "game/flow/Global.h"
#include "game/flow/PoolManager.h"
#include "game/flow/SceneDefined.h"
#include "game/scenes/GamePlayScene.h"
#include "game/sound/SoundManagerBuilder.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    art::RegisterPlaceholderArt(engine::Engine::Current().GetRenderer().GetTextures());
    scenes.Register({static_cast<int>(SceneDefined::Index::GamePlay), SceneDefined::Name::GamePlay,
                     BuildGamePlayScene});
}

void CreatePersistentObjects(engine::World& world) {
    world.CreateObject("Global").AddComponent<Global>();
    world.CreateObject("PoolManager").AddComponent<PoolManager>();
    AddSoundManager(world);
}
