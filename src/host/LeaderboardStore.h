#pragma once
// The desktop's leaderboards: the best score of every board, with the time it was made, kept in
// one JSON file in the data folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace host {

class LeaderboardStore {
  public:
    static constexpr const char* kFileName = "leaderboards.json";

    struct Entry {
        int board = 0;
        int score = 0;
        int64_t time = 0;  // seconds since 1970 (UTC) when the score was made
    };

    // Reads `folder`/leaderboards.json; an empty folder keeps the boards in memory only. A
    // damaged file is logged and kept aside as "<file>.corrupt-<time>"; what could be read stays.
    explicit LeaderboardStore(const std::filesystem::path& folder);

    // True when the score is the board's new best (and was saved).
    bool Submit(int board, int score, int64_t time);
    std::optional<Entry> Best(int board) const;
    // Every board with a score, by board number.
    std::vector<Entry> Boards() const;
    const std::filesystem::path& File() const { return file_; }

  private:
    void Load();
    bool KeepDamagedFileAside(const std::string& problem);
    void Save() const;

    std::filesystem::path file_;
    std::map<int, Entry> best_;
    bool canSave_ = true;
};

}  // namespace host
