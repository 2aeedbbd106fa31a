// Cost of enciphered records: a set on its own, a get, and one engine frame that sets 50 records.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/Harness.h"
#include "game/save/SecurePlayerPrefs.h"

namespace {

// A store on disk holding `records` other enciphered records, like a player's saves.
class SavedStore {
  public:
    explicit SavedStore(int records) {
        std::string pattern = std::filesystem::temp_directory_path() / "eggsling-bench-XXXXXX";
        folder_ = mkdtemp(pattern.data());
        engine::Prefs().Open(folder_);
        for (int i = 0; i < records; ++i)
            SecurePlayerPrefs::SetInt("ID_Char" + std::to_string(i), i);
    }
    ~SavedStore() {
        engine::Prefs().OpenInMemory();
        std::filesystem::remove_all(folder_);
    }

  private:
    std::filesystem::path folder_;
};

void BM_SecureSetInt(benchmark::State& state) {
    const SavedStore store(static_cast<int>(state.range(0)));
    int32_t score = 0;
    for (auto _ : state) SecurePlayerPrefs::SetInt("HIGH_SCORE", ++score);
}
BENCHMARK(BM_SecureSetInt)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_SecureGetInt(benchmark::State& state) {
    const SavedStore store(static_cast<int>(state.range(0)));
    SecurePlayerPrefs::SetInt("HIGH_SCORE", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(SecurePlayerPrefs::GetInt("HIGH_SCORE"));
}
BENCHMARK(BM_SecureGetInt)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

// Like a start with unlock-all, or a busy screen: many records change within one frame.
void BM_FrameWith50Sets(benchmark::State& state) {
    engine::testing::Harness harness;
    const SavedStore store(static_cast<int>(state.range(0)));
    int32_t value = 0;
    harness.GetEngine().AddHook(engine::FramePhase::AfterFrame, [&value] {
        for (int i = 0; i < 50; ++i)
            SecurePlayerPrefs::SetInt("ID_Char" + std::to_string(i), ++value);
    });
    for (auto _ : state) harness.Step();
}
BENCHMARK(BM_FrameWith50Sets)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
