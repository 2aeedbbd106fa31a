#pragma once
// A game in progress for frame benchmarks: 40 rows of 12 and 11 eggs, a shot kept in flight or
// a held aim, and on request both timed items running with a Pteranodon in the air.
#include <functional>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/SceneSearch.h"
#include "game/items/ItemController.h"
#include "game/save/PrefData.h"
#include "game/scenes/GameScenes.h"
#include "game/shooter/DrawLineSight.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

namespace bench_support {

constexpr int kRows = 40;
// A fresh board every so many measured frames, before the grid gets near the bottom line.
constexpr int kFramesPerBoard = 900;
// Held low to the right, the sight's path bounces off both walls before it meets the grid.
constexpr float kHeldAimDegrees = 32;

class Session {
  public:
    Session() : Session({}, [] { return std::make_unique<engine::HeadlessBackend>(); }) {}
    Session(engine::testing::HarnessOptions options,
            const std::function<std::unique_ptr<engine::Backend>()>& makeBackend)
        : harness(std::move(options), makeBackend) {
        engine::Random::Seed(1);
        CreatePersistentObjects(harness.GetWorld());
        RegisterGameScenes(harness.Scenes());
        Global::Instance()->GameData().SetGameMode(GameMode::Endless);
        PrefData::SetLevelMode(1);
        GameManager::SetState(GameState::None);
        harness.LoadScene(static_cast<int>(SceneDefined::Index::GamePlay));
        GameManager::Instance()->StartGame();
        harness.Step();  // the board spawns row 0
        Board& board = *Board::Instance();
        for (int y = 1; y < kRows; ++y)
            for (int x = 0; x < (y % 2 == 0 ? 12 : 11); ++x) board.InitEgg(x, y);
        board.ROWS = kRows;
        board.COlOUMNS = 12;
        harness.Step(150);  // the grid slides in and waits for the first shot
    }

    size_t Eggs() const { return Board::Instance()->dictionNode.size(); }

    // Fires the loaded egg upwards unless one is in flight; steps untimed until it can.
    void KeepAShotFlying() {
        if (flying && !flying->isFinish && !flying->isFallDown &&
            flying->Object().ActiveInHierarchy())
            return;
        PlayerController& shooter = *PlayerController::Instance();
        PlayerLoader& loader = *shooter.mPlayerLoader;
        if (!loader.EggShoot()) loader.SetNextEggShoot();
        harness.StepUntil([&] { return loader.EggShoot() && !loader.IsLoadingEgg(); }, 60);
        flying = loader.EggShoot();
        shooter.Shoot(
            engine::Vec2::Rotate({1, 0}, std::uniform_real_distribution<float>(60, 120)(rng)));
    }

    // Both timed items on and a Pteranodon in the air, relaunched when it lands. Each arrival
    // adds a colour, so the colours are cut back before the templates run out.
    void KeepItemsRunning() {
        ItemController& items = *ItemController::Instance();
        if (!items.IsUseItemMulPoint()) items.UseItemMulPoints(2);
        if (!items.IsUseItemSight()) items.ActiveItemSight();
        if (items.mTweenKL) return;
        Board& board = *Board::Instance();
        if (board.mNumber_Color_Random >= static_cast<int>(board.mEggs.size()) - 1)
            board.mNumber_Color_Random = 3;
        items.ItemEggColor();
    }

    // A finger held above the slingshot; every held frame redraws the aim line. The first shot
    // has gone, so the grid moves meanwhile.
    void HoldAim() {
        if (holding) return;
        if (!flying) KeepAShotFlying();
        const engine::Vec2 at = PlayerController::Instance()->Object().Position() +
                                engine::Vec2::Rotate({3, 0}, kHeldAimDegrees);
        harness.TouchDown(engine::Camera::Main()->WorldToScreen(at));
        holding = true;
    }

    size_t Dots() const {
        const DrawLineSight* aim = FindInScene<DrawLineSight>();
        return aim ? aim->Balls.size() : 0;
    }

    engine::testing::Harness harness;

  private:
    bool holding = false;
    engine::Weak<Egg> flying;
    std::mt19937 rng{3};
};

}  // namespace bench_support
