// One gameplay frame: the physics step, the board moving 40 rows of 12 and 11 eggs, the
// shooter reading the touch, with a shot in flight; the same frame with a Pteranodon flying
// and the multiplier and sight timers running; and, with those, a finger held on the screen
// while the sight's aim line shows some 40 dots through its bounces.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameplaySession.h"
#include "engine/core/Log.h"

namespace {

using bench_support::kFramesPerBoard;
using bench_support::Session;

struct FrameScene {
    bool items = false;
    bool aim = false;  // a held aim instead of a shot in flight
};

void RunGameplayFrames(benchmark::State& state, FrameScene scene) {
    engine::SetLogQuiet(true);
    std::unique_ptr<Session> session;
    int frames = 0;
    size_t eggs = 0;
    double dots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!session || frames++ % kFramesPerBoard == 0) {
            session.reset();
            session = std::make_unique<Session>();
            eggs = session->Eggs();
        }
        if (scene.aim)
            session->HoldAim();
        else
            session->KeepAShotFlying();
        if (scene.items) session->KeepItemsRunning();
        state.ResumeTiming();
        session->harness.Step();
        state.PauseTiming();
        dots += static_cast<double>(session->Dots());
        state.ResumeTiming();
    }
    state.counters["eggs"] = static_cast<double>(eggs);
    state.counters["dots"] = frames > 0 ? dots / frames : 0;  // shown per frame, on average
}

void BM_GameplayFrame(benchmark::State& state) {
    RunGameplayFrames(state, {});
}
BENCHMARK(BM_GameplayFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GameplayFrameWithPteranodonAndItems(benchmark::State& state) {
    RunGameplayFrames(state, {.items = true});
}
BENCHMARK(BM_GameplayFrameWithPteranodonAndItems)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GameplayFrameWithPteranodonItemsAndAimLine(benchmark::State& state) {
    RunGameplayFrames(state, {.items = true, .aim = true});
}
BENCHMARK(BM_GameplayFrameWithPteranodonItemsAndAimLine)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
