// A rendered gameplay frame: the game scene with a full board, a shot in flight and the HUD,
// drawn offscreen with SDL's software renderer at two phone sizes. Besides the time it counts
// the heap allocations a frame makes once the game is under way.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "GameplaySession.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/device/Platform.h"

namespace {

std::atomic<int64_t> g_allocations{0};

}  // namespace

// g++ cannot see that the replaced operator new below allocates with malloc, and takes the
// matching free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using bench_support::kFramesPerBoard;
using bench_support::Session;

std::unique_ptr<Session> RenderedSession(int width, int height) {
    engine::UseSilentAudioDriver();
    engine::SetLogQuiet(true);
    return std::make_unique<Session>(
        engine::testing::HarnessOptions{.width = width, .height = height},
        [] { return std::make_unique<engine::SdlBackend>(engine::SdlBackend::Mode::Offscreen); });
}

void BM_RenderedGameplayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::unique_ptr<Session> session;
    int frames = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!session || frames % kFramesPerBoard == 0) {
            session.reset();
            session = RenderedSession(width, height);
        }
        ++frames;
        session->KeepAShotFlying();
        const int64_t before = g_allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        session->harness.Step();
        state.PauseTiming();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_RenderedGameplayFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
