// Cost of one tween update with a screenful of moving objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_UpdateRunningMoves(benchmark::State& state) {
    engine::World world;
    engine::TweenManager tweens;
    engine::TweenManager::SetCurrent(&tweens);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = world.CreateObject("moving");
        object.SetPosition({static_cast<float>(i % 12), static_cast<float>(i / 12)});
        // Endless yoyo: every tween stays running however long the benchmark takes.
        engine::Tweens::MoveTo(object, {0, -5}, 1.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    engine::TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_UpdateRunningMoves)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
