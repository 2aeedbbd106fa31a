// One gameplay frame: the physics step, the board moving 40 rows of 12 and 11 eggs, the
// shooter reading the touch, with a shot in flight; and the same frame with a Pteranodon flying
// and the multiplier and sight timers running.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/SceneDefined.h"
#include "game/items/ItemController.h"
#include "game/save/PrefData.h"
#include "game/scenes/GameScenes.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

namespace {

constexpr int kRows = 40;
// A fresh board every so many measured frames, before the grid gets near the bottom line.
constexpr int kFramesPerBoard = 900;

class Session {
  public:
    Session() {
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

    engine::testing::Harness harness;

  private:
    engine::Weak<Egg> flying;
    std::mt19937 rng{3};
};

void RunGameplayFrames(benchmark::State& state, bool withItems) {
    std::unique_ptr<Session> session;
    int frames = 0;
    size_t eggs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!session || frames++ % kFramesPerBoard == 0) {
            session.reset();
            session = std::make_unique<Session>();
            eggs = session->Eggs();
        }
        session->KeepAShotFlying();
        if (withItems) session->KeepItemsRunning();
        state.ResumeTiming();
        session->harness.Step();
    }
    state.counters["eggs"] = static_cast<double>(eggs);
}

void BM_GameplayFrame(benchmark::State& state) {
    RunGameplayFrames(state, false);
}
BENCHMARK(BM_GameplayFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GameplayFrameWithPteranodonAndItems(benchmark::State& state) {
    RunGameplayFrames(state, true);
}
BENCHMARK(BM_GameplayFrameWithPteranodonAndItems)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
