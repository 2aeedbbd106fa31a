// Cost of one drag frame of the aim line on a full 12 x 40 board: the dots of the last frame go
// back to the pool, the path is predicted and its dots are laid. With the sight on, the aim
// bounces four times off the side walls before it meets the board's lowest row.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/shooter/AimSandbox.h"
#include "game/shooter/DrawLineSight.h"

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 40;
constexpr float kLowestRowY = 7.2f;
constexpr float kAimDegrees = 20;

void DragFrames(benchmark::State& state, bool sight) {
    engine::SetLogQuiet(true);
    AimSandbox field({.topY = kLowestRowY + kRows * 0.78f});
    field.AddGrid(kColumns, kRows, kLowestRowY);
    field.SetSightItem(sight);
    field.SetReadyShoot(true);
    DrawLineSight& aim = field.Sight();
    const engine::Vec2 direction = engine::Vec2::Rotate({1, 0}, kAimDegrees);
    aim.OnTouchDrag(direction);  // the pool holds the dots from here on
    for (auto _ : state) {
        aim.OnTouchDrag(direction);
        benchmark::DoNotOptimize(aim.Balls.data());
    }
    state.counters["bounces"] = static_cast<double>(aim.ps.size() - 2);
    state.counters["dots"] = static_cast<double>(aim.Balls.size());
}

void BM_AimDragWithSightFourBounces(benchmark::State& state) {
    DragFrames(state, true);
}
BENCHMARK(BM_AimDragWithSightFourBounces)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_AimDragWithoutSight(benchmark::State& state) {
    DragFrames(state, false);
}
BENCHMARK(BM_AimDragWithoutSight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
