#pragma once
// Small device services: the display language, the screen's unsafe bands, a wall-clock second
// counter, opening a web address, and the device plug-ins for sharing, rating and leaderboards.
#include <cstdint>
#include <functional>
#include <string>

class GameHelper {
  public:
    static constexpr const char* FILE_HELPER = "com.games.helper.game.GameHelper";
    static constexpr const char* FILE_GG_HELPER = "com.games.helper.game.GGHelper";

    using Clock = std::function<int64_t()>;

    static std::string GetLanguage();
    // Seconds since 1970-01-01 00:00:00, both ends read as local wall-clock time.
    static int64_t systemCurrentSecond();
    // The unsafe band at the top of the screen, in pixels.
    static float GetHightIpx();
    // The unsafe band at the bottom of the screen, in pixels.
    static float GetHightSafeArea();
    // Only web and mail addresses are handed to the desktop; anything else is refused.
    static void OpenUrl(const std::string& url);

    static void ShareApp();
    static void RateApp();
    static void ShowLeardBoard(int idLeaderboard);
    static void SumitScore(int score, int idLeaderboard);

    // An empty function restores the real one; may be called from any thread.
    static void SetClock(Clock clock);
};
