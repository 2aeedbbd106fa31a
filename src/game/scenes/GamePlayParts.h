#pragma once
#include "game/ui/TextTalk.h"
// The pieces the gameplay scene is put together from, built in this order.
#include <vector>

#include "engine/resources/Resources.h"
#include "game/scenes/GamePlaySettings.h"

namespace engine {
class World;
class SceneObject;
class UiRect;
class UiText;
}  // namespace engine
class ScoreUI;

// The nine egg colour templates, in colour order (ids 1..9).
std::vector<engine::Template*> RegisterEggPrefabs();

struct HudParts {
    engine::UiText* score = nullptr;
    TextTalk* combo = nullptr;
    ScoreUI* scoreUI = nullptr;
    engine::UiRect* posCharacter1 = nullptr;
    engine::UiRect* posCharacter2 = nullptr;
    engine::UiRect* pauseButton = nullptr;  // in the top bar, anchored at its right end
};
// The play screen's canvas with its controller; `characters` is where character 2 goes and
// `thrower` is character 1.
HudParts BuildHud(engine::World& world, const HudSettings& settings,
                  const CharacterSettings& characters, engine::SceneObject& characterParent,
                  engine::SceneObject& thrower);

// The slingshot with its shooter, loader and throw, at the bottom of the view.
void BuildShooter(engine::World& world, const ShooterSettings& settings,
                  const std::vector<engine::Template*>& eggs, const HudParts& hud,
                  engine::SceneObject& thrower);
