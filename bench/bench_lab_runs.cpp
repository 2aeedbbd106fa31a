// Cost of long runs of landings as the board lab makes them: every shot touches the top wall (lost
// in Endless and Tutorial; in TimeTrail it joins the top row until the row is full, then falls).
// The time per landing (items_per_second) should stay the same however long the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/Board.h"
#include "game/scenes/BoardSandbox.h"

namespace {

void BM_WallTopLandingRun(benchmark::State& state) {
    engine::SetLogConsole(false);
    const auto landings = static_cast<int>(state.range(0));
    const auto mode = static_cast<GameMode>(state.range(1));
    std::vector<SandboxCell> topRow;
    for (int x = 0; x < 6; ++x) topRow.push_back({{x, 0}, 1});
    for (auto _ : state) {
        state.PauseTiming();
        auto sandbox =
            std::make_unique<BoardSandbox>(BoardSandbox::Options{.mode = mode, .shooter = true});
        sandbox->Lay(topRow);
        sandbox->ClearOffBoard();
        state.ResumeTiming();

        for (int i = 0; i < landings; ++i) {
            benchmark::DoNotOptimize(sandbox->TouchWallTop({5.0f, 2.0f}, 2 + i % 3));
            sandbox->ClearOffBoard();
        }

        state.PauseTiming();
        sandbox.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * landings);
}
BENCHMARK(BM_WallTopLandingRun)
    ->ArgNames({"landings", "mode"})
    ->ArgsProduct({{1000, 4000, 16000},
                   {static_cast<int>(GameMode::Endless), static_cast<int>(GameMode::TimeTrail),
                    static_cast<int>(GameMode::Tutorial)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
