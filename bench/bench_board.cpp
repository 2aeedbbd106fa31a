// Cost of one landing on a tall board: a group of three breaks at the neck of a 12 x 60 grid and
// everything below it (644 eggs) drops.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/scenes/BoardSandbox.h"

namespace {

constexpr int kRows = 60;
constexpr int kNeckRow = 56;

// Rows 57..59 and 0..55 full; row 56 holds only the colour-2 neck at columns 5 and 6.
std::vector<SandboxCell> NeckBoard() {
    std::vector<SandboxCell> cells;
    for (int y = 0; y < kRows; ++y) {
        if (y == kNeckRow) {
            cells.push_back({{5, y}, 2});
            cells.push_back({{6, y}, 2});
            continue;
        }
        for (int x = 0; x <= (y % 2 != 0 ? 10 : 11); ++x)
            cells.push_back({{x, y}, y > kNeckRow ? 1 : 3});
    }
    return cells;
}

// Every egg under the board back to its pool, falling or not.
void RecycleEggs(Board& board) {
    std::vector<engine::SceneObject*> eggs;
    for (engine::SceneObject* child : board.Object().Children())
        if (child->GetComponent<Egg>()) eggs.push_back(child);
    for (engine::SceneObject* egg : eggs) Recycle(egg);
    board.dictionNode.clear();
}

void BM_LandingDropsALargeCluster(benchmark::State& state) {
    engine::SetLogQuiet(true);
    BoardSandbox sandbox({.shooter = true});
    Board& board = sandbox.GetBoard();
    const std::vector<SandboxCell> cells = NeckBoard();
    size_t fallen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RecycleEggs(board);
        sandbox.Lay(cells);
        sandbox.Step();  // the grid has been through a physics step before any shot lands
        Egg& touched = *board.EggAt({6, kNeckRow});
        const engine::Vec2 contact =
            touched.Object().LocalPosition() + engine::Vec2{board.sizeBubble, 0};
        Egg& shot = sandbox.MakeShot(2, EggStyle::None, contact);
        const engine::Vec2 hit = board.Object().TransformPoint(contact);
        const size_t before = board.dictionNode.size();
        state.ResumeTiming();

        shot.LandOnEgg(touched, hit);

        state.PauseTiming();
        fallen = before + 1 - 3 - board.dictionNode.size();
        state.ResumeTiming();
    }
    state.counters["fallen"] = static_cast<double>(fallen);
}
BENCHMARK(BM_LandingDropsALargeCluster)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
