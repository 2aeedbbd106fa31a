#pragma once
// Boots the real gameplay scene headless and starts a game in it, with helpers to touch the
// screen at world positions.
#include <memory>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/board/Board.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/SceneDefined.h"
#include "game/save/PrefData.h"
#include "game/scenes/GameScenes.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

namespace gameplay_test {

inline constexpr int kGamePlay = static_cast<int>(SceneDefined::Index::GamePlay);

struct GamePlayOptions {
    engine::testing::HarnessOptions screen;
    GameMode mode = GameMode::Endless;
    int level = 1;
    uint32_t seed = 7;
    bool start = true;  // StartGame once the scene is up
};

// A scene that waits for StartGame.
inline GamePlayOptions Unstarted() {
    GamePlayOptions options;
    options.start = false;
    return options;
}

inline GamePlayOptions InMode(GameMode mode) {
    GamePlayOptions options;
    options.mode = mode;
    return options;
}

class GamePlay {
  public:
    explicit GamePlay(GamePlayOptions options = {}) : harness(options.screen) {
        engine::Random::Seed(options.seed);
        GameManager::SetState(GameState::None);  // the state outlives scenes, and so earlier tests
        CreatePersistentObjects(harness.GetWorld());
        RegisterGameScenes(harness.Scenes());
        Global::Instance()->GameData().SetGameMode(options.mode);
        PrefData::SetLevelMode(options.level);
        harness.LoadScene(kGamePlay);
        if (options.start) Start();
    }

    void Start() {
        GameManager::Instance()->StartGame();
        harness.Step();
    }

    engine::testing::Harness& Harness() { return harness; }
    void Step(int frames = 1) { harness.Step(frames); }
    // Steps for about `seconds` of game time at 60 frames per second.
    void StepSeconds(double seconds) { harness.Step(static_cast<int>(seconds * 60 + 0.5)); }

    PlayerController& Shooter() { return *PlayerController::Instance(); }
    PlayerLoader& Loader() { return *Shooter().mPlayerLoader; }
    Board& GetBoard() { return *Board::Instance(); }
    engine::Vec2 ShooterPosition() { return Shooter().Object().Position(); }

    engine::Vec2 ToScreen(engine::Vec2 world) {
        return engine::Camera::Main()->WorldToScreen(world);
    }
    // A point `distance` away from the slingshot at `degrees` (0 = right, 90 = straight up).
    engine::Vec2 AimPoint(float degrees, float distance = 3) {
        return ShooterPosition() + engine::Vec2::Rotate({distance, 0}, degrees);
    }

    void Down(engine::Vec2 world) { harness.TouchDown(ToScreen(world)); }
    void Move(engine::Vec2 world) { harness.TouchMove(ToScreen(world)); }
    void Up(engine::Vec2 world) { harness.TouchUp(ToScreen(world)); }

    // Touch down at `from`, one frame; drag to `to`, one frame; lift there, one frame.
    void Gesture(engine::Vec2 from, engine::Vec2 to) {
        Down(from);
        Step();
        Move(to);
        Step();
        Up(to);
        Step();
    }

  private:
    engine::testing::Harness harness;
};

}  // namespace gameplay_test
