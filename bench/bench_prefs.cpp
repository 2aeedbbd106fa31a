// Cost of one enciphered record: a set writes the whole store through to disk, a get deciphers.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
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

}  // namespace

BENCHMARK_MAIN();
