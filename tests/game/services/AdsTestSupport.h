#pragma once
// Shared pieces of the advertising tests: a wall clock the test sets, and the scene setup.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/Harness.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHelper.h"

namespace ads_test {

// Replaces GameHelper's clock while it lives.
class FakeClock {
  public:
    explicit FakeClock(int64_t start = 1'700'000'000) : now_(start) {
        GameHelper::SetClock([this] { return now_.load(); });
    }
    ~FakeClock() { GameHelper::SetClock({}); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    int64_t Now() const { return now_; }
    void Set(int64_t seconds) { now_ = seconds; }
    void Advance(int64_t seconds) { now_ += seconds; }

  private:
    std::atomic<int64_t> now_;
};

// Every (state, type) a callback received, in order.
struct DelegateLog {
    std::vector<std::pair<int32_t, int32_t>> calls;
    DelegateShowAdsCb Callback() {
        return [this](int32_t state, int32_t type) { calls.emplace_back(state, type); };
    }
};

inline AdsManager* CreateAdsManager(engine::testing::Harness& h) {
    return h.GetWorld().CreateObject("AdsManager").AddComponent<AdsManager>();
}

// Fresh plain preferences, nothing left over from another test.
inline void ResetAdsState() {
    engine::Prefs().OpenInMemory();
}

}  // namespace ads_test
