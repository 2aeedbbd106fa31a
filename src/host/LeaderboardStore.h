#pragma once
// The desktop's leaderboards: the best score of every board, with the time it was made, kept in
// one JSON file in the data folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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

    // A full set of boards takes well under a KB; a longer file counts as damaged.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Reads `folder`/leaderboards.json (a symbolic link is followed and kept); an empty folder
    // keeps the boards in memory only. A damaged file is logged, copied aside as
    // "<file>.corrupt-<time>" and replaced by what could be read of it. A file that cannot be
    // read, or is read-only, is logged and left as it is: scores then stay in memory.
    explicit LeaderboardStore(const std::filesystem::path& folder);

    // True when the score is the board's new best; saved unless the file is left alone.
    bool Submit(int board, int score, int64_t time);
    std::optional<Entry> Best(int board) const;
    // Every board with a score, by board number.
    std::vector<Entry> Boards() const;
    const std::filesystem::path& File() const { return file_; }

  private:
    void Load();
    std::string ReadBoards(const std::string& text);
    bool KeepDamagedCopy(const std::string& problem, const std::string* contents);
    void Save() const;

    std::filesystem::path file_;
    std::map<int, Entry> best_;
    bool canSave_ = true;
};

}  // namespace host
