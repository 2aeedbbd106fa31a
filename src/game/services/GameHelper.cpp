/*
 * Reads device facts, tells the time and passes requests on to the platform plug-in or the
 * web-address opener. The state shared between methods here is a replaceable clock behind a mutex,
 * which SetClock writes and systemCurrentSecond reads.
 */
#include "game/services/GameHelper.h"

#include <ctime>
#include <mutex>

#include "engine/device/Device.h"
#include "engine/device/WebAddress.h"
#include "engine/plugins/PluginBridge.h"

namespace {

// At UTC+7, the instant 0 is 07:00 on the local clock, so the result is 25200.
int64_t LocalWallClockSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The local calendar time read back as if it were UTC gives "local seconds since 1970".
    return static_cast<int64_t>(timegm(&local));
}

struct Services {
    std::mutex mutex;
    GameHelper::Clock clock;
};

Services& Injected() {
    static Services services;
    return services;
}

}  // namespace

std::string GameHelper::GetLanguage() {
    return engine::Device().language == "Vietnamese" ? "VI" : "EN";
}

int64_t GameHelper::systemCurrentSecond() {
    Clock clock;
    {
        // The clock is copied under the lock and called after its release, so a clock that itself
        // calls SetClock does not deadlock.
        std::lock_guard lock(Injected().mutex);
        clock = Injected().clock;
    }
    return clock ? clock() : LocalWallClockSeconds();
}

// What remains of the screen height beyond the safe area: height 2400 with y 100 and a safe height
// of 2200 gives 100.
float GameHelper::GetHightIpx() {
    const engine::DeviceInfo& device = engine::Device();
    return static_cast<float>(device.screenHeight) - device.safeArea.y - device.safeArea.height;
}

float GameHelper::GetHightSafeArea() {
    return engine::Device().safeArea.y;
}

void GameHelper::OpenUrl(const std::string& url) {
    engine::OpenWebAddress(url);
}

void GameHelper::ShareApp() {
    engine::PluginClass(FILE_HELPER).CallStatic("shareApp");
}

void GameHelper::RateApp() {
    engine::PluginClass(FILE_HELPER).CallStatic("rate");
}

void GameHelper::ShowLeardBoard(int idLeaderboard) {
    engine::PluginClass(FILE_GG_HELPER).CallStatic("showLeaderBoard", idLeaderboard);
}

void GameHelper::SumitScore(int score, int idLeaderboard) {
    engine::PluginClass(FILE_GG_HELPER).CallStatic("submitScore", score, idLeaderboard);
}

// An empty clock brings back the wall clock.
void GameHelper::SetClock(Clock clock) {
    std::lock_guard lock(Injected().mutex);
    Injected().clock = std::move(clock);
}
