// One headless engine frame with 1,000 active components doing light per-frame work and 200
// running tweens.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

namespace {

class Drifter : public engine::Component {
  protected:
    void OnFrame() override {
        // The phase moves on every frame, so each call writes a new position instead of repeating
        // the last one.
        phase_ += 0.01f;
        Object().SetLocalPosition({std::sin(phase_), std::cos(phase_)});
    }

  private:
    float phase_ = 0;
};

void BM_HeadlessFrame(benchmark::State& state) {
    engine::testing::Harness harness;
    auto& world = harness.GetWorld();
    auto& root = world.CreateObject("root");
    for (int i = 0; i < 1000; ++i) world.CreateObject("drifter", &root).AddComponent<Drifter>();
    for (int i = 0; i < 200; ++i) {
        auto& object = world.CreateObject("tweened", &root);
        // Endless yoyo loops keep all 200 tweens running; a single one-second move would finish
        // during the run and leave later frames with less work.
        engine::Tweens::MoveTo(object, {static_cast<float>(i % 10), 5}, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // One frame runs untimed, so first-frame work stays out of the measured loop.
    harness.Step();
    for (auto _ : state) harness.Step();
    state.counters["components"] = static_cast<double>(world.FrameComponentCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
