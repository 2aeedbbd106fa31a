#include "game/scenes/GameScenes.h"

#include "engine/engine/Engine.h"
#include "game/art/PlaceholderArt.h"
#include "game/flow/SceneDefined.h"
#include "game/scenes/GamePlayScene.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    art::RegisterPlaceholderArt(engine::Engine::Current().GetRenderer().GetTextures());
    scenes.Register({static_cast<int>(SceneDefined::Index::GamePlay), SceneDefined::Name::GamePlay,
                     BuildGamePlayScene});
}
