#include "game/services/GameHelper.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/plugins/PluginBridge.h"

extern char** environ;

namespace {

int64_t LocalWallClockSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The local calendar time read back as if it were UTC gives "local seconds since 1970".
    return static_cast<int64_t>(timegm(&local));
}

// No shell is involved, so nothing in the address can become a command.
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) {
        engine::LogWarning("[GameHelper] Cannot start {}: error {}", argv[0], err);
        return false;
    }
    // Reaped in the background so the opener neither blocks the game nor lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

struct Services {
    std::mutex mutex;
    GameHelper::Clock clock;
    GameHelper::Spawner spawner;
};

Services& Injected() {
    static Services services;
    return services;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
               return std::tolower(static_cast<unsigned char>(actual)) == expected;
           });
}

// A web or mail address with something after the scheme and no blanks or control characters.
bool IsOpenableUrl(const std::string& url) {
    static constexpr std::array kSchemes{"http://", "https://", "mailto:"};
    const bool known = std::any_of(kSchemes.begin(), kSchemes.end(), [&](const char* scheme) {
        return StartsWithIgnoringCase(url, scheme) &&
               url.size() > std::char_traits<char>::length(scheme);
    });
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
    });
    return known && printable;
}

}  // namespace

std::string GameHelper::GetLanguage() {
    return engine::Device().language == "Vietnamese" ? "VI" : "EN";
}

int64_t GameHelper::systemCurrentSecond() {
    Clock clock;
    {
        std::lock_guard lock(Injected().mutex);
        clock = Injected().clock;
    }
    return clock ? clock() : LocalWallClockSeconds();
}

float GameHelper::GetHightIpx() {
    const engine::DeviceInfo& device = engine::Device();
    return static_cast<float>(device.screenHeight) - device.safeArea.y - device.safeArea.height;
}

float GameHelper::GetHightSafeArea() {
    return engine::Device().safeArea.y;
}

void GameHelper::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::LogWarning("[GameHelper] Refused to open \"{}\": not a web or mail address", url);
        return;
    }
    Spawner spawner;
    {
        std::lock_guard lock(Injected().mutex);
        spawner = Injected().spawner;
    }
    const std::vector<std::string> argv{"xdg-open", url};
    spawner ? spawner(argv) : SpawnDetached(argv);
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

void GameHelper::SetClock(Clock clock) {
    std::lock_guard lock(Injected().mutex);
    Injected().clock = std::move(clock);
}

void GameHelper::SetSpawner(Spawner spawner) {
    std::lock_guard lock(Injected().mutex);
    Injected().spawner = std::move(spawner);
}
