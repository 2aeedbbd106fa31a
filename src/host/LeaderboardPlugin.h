#pragma once
// Desktop stand-in for "com.games.helper.game.GGHelper": scores go to a local leaderboard file,
// and a board (or all of them) is shown as a host screen that a tap or the back key closes.
#include <filesystem>
#include <optional>

#include "host/HostPainter.h"
#include "host/LeaderboardStore.h"

namespace host {

class LeaderboardPlugin {
  public:
    static constexpr const char* kClass = "com.games.helper.game.GGHelper";
    // The board number that asks for every board.
    static constexpr int kAllBoards = -1;

    explicit LeaderboardPlugin(const std::filesystem::path& dataFolder);
    ~LeaderboardPlugin();
    LeaderboardPlugin(const LeaderboardPlugin&) = delete;
    LeaderboardPlugin& operator=(const LeaderboardPlugin&) = delete;

    bool Modal() const { return shown_.has_value(); }
    std::optional<int> Shown() const { return shown_; }
    void Close() { shown_.reset(); }
    void Draw(HostPainter& paint) const;
    LeaderboardStore& Store() { return store_; }

  private:
    void SubmitScore(int score, int board);

    LeaderboardStore store_;
    std::optional<int> shown_;
};

}  // namespace host
