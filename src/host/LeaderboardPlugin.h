#pragma once
// Desktop stand-in for "com.games.helper.game.GGHelper": scores go to a local leaderboard file,
// and a board (or all of them) is shown as a host screen that a tap or the back key closes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/HostPainter.h"
#include "host/LeaderboardStore.h"

namespace host {

class LeaderboardPlugin {
  public:
    static constexpr const char* kClass = "com.games.helper.game.GGHelper";
    // The board number that asks for every board.
    static constexpr int kAllBoards = -1;
    // The game's boards: three of endless play, then three of the time trial, each run from
    // easy to hard.
    static constexpr int kDifficulties = 3;
    static constexpr int kBoardCount = 2 * kDifficulties;

    // What the board screen says, top to bottom.
    struct Row {
        std::string label;  // the board's mode and difficulty, and when its best was made
        std::string score;  // points, or the time trial's minutes and seconds
        int value = 0;
    };
    struct Page {
        std::string title;
        std::vector<Row> rows;
        std::string empty;  // said when no board has a score yet
        std::string footer;
    };

    explicit LeaderboardPlugin(const std::filesystem::path& dataFolder);
    ~LeaderboardPlugin();
    LeaderboardPlugin(const LeaderboardPlugin&) = delete;
    LeaderboardPlugin& operator=(const LeaderboardPlugin&) = delete;

    bool Modal() const { return shown_.has_value(); }
    std::optional<int> Shown() const { return shown_; }
    void Close() { shown_.reset(); }
    // The page of the board shown; an empty one when none is.
    Page ShownPage() const;
    void Draw(HostPainter& paint) const;
    // "Endless · Easy", in the device's language.
    static std::string BoardName(int board);
    LeaderboardStore& Store() { return store_; }

  private:
    void SubmitScore(int score, int board);

    LeaderboardStore store_;
    std::optional<int> shown_;
};

}  // namespace host
