/*
 * Holds the best entry of each board in a map and mirrors the map to a JSON file shaped like
 * {"boards": {"3": {"score": 120, "time": 1700000000}}}. The constructor settles the path, clears
 * leftover temporary files and loads, and each new best then rewrites the whole file. Loading also
 * decides canSave_: once it is false, Save does nothing and the map goes on in memory alone.
 */
#include "host/LeaderboardStore.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::optional<int> BoardNumber(const std::string& key) {
    int board = 0;
    const auto [end, err] = std::from_chars(key.data(), key.data() + key.size(), board);
    // The whole key has to be a number that fits an int: "12" passes, while "12a", " 3", "+3" and
    // an empty key are refused.
    if (err != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return board;
}

std::optional<LeaderboardStore::Entry> ReadEntry(const std::string& key, const Json& value) {
    const std::optional<int> board = BoardNumber(key);
    if (!board || !value.is_object()) return std::nullopt;
    const auto score = value.find("score");
    const auto time = value.find("time");
    if (score == value.end() || !score->is_number_integer()) return std::nullopt;
    if (time == value.end() || !time->is_number_integer()) return std::nullopt;
    // Read as 64 bits first, so a score such as 2147483648 is refused instead of wrapping to a
    // negative int.
    const auto number = score->get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return LeaderboardStore::Entry{*board, static_cast<int>(number), time->get<int64_t>()};
}

}  // namespace

LeaderboardStore::LeaderboardStore(const fs::path& folder) {
    // Leaves file_ empty, which is what makes Save a no-op for a store in memory.
    if (folder.empty()) return;
    // Resolved up front, so that replacing the file later lands on a link's target and not on the
    // link itself.
    file_ = engine::ResolveLinks(folder / kFileName);
    engine::RemoveLeftoverTemporaryFiles(file_);
    Load();
}

// Scores are never wiped: a file that cannot be read stays untouched, and a damaged one is
// copied aside and stays in place until its repaired replacement is.
void LeaderboardStore::Load() {
    std::string text;
    const std::error_code err = engine::ReadRegularFile(file_, kMaxFileBytes, text);
    // The usual first start: no boards yet, and saving stays allowed.
    if (err == std::errc::no_such_file_or_directory) return;
    // A file that is too long is let through here and handled as damaged further down.
    if (err && err != engine::FileReadError::TooLarge) {
        canSave_ = false;
        engine::LogError("[GGHelper] Cannot read {} ({}); scores will not be saved", file_.string(),
                         err.message());
        return;
    }
    const std::string problem = err ? err.message() : ReadBoards(text);
    // Checked after the boards are read, so those of a read-only file can still be shown and
    // compared. It also comes before the repair, which would write.
    if (engine::IsReadOnly(file_)) {
        canSave_ = false;
        engine::LogError("[GGHelper] {} is read-only; scores will not be saved", file_.string());
        return;
    }
    if (problem.empty()) return;
    // A file that was too long has no full text in memory, so null is passed for its contents.
    canSave_ = KeepDamagedCopy(problem, err ? nullptr : &text);
    if (canSave_) Save();
}

// Takes every board it understands; says what it did not, empty when nothing.
std::string LeaderboardStore::ReadBoards(const std::string& text) {
    // With exceptions off, broken text gives a discarded value, which is no object and so ends in
    // the message below.
    const Json root = Json::parse(text, nullptr, false);
    const Json* boards = root.is_object() && root.contains("boards") ? &root["boards"] : nullptr;
    if (!boards || !boards->is_object()) return "not a JSON object of boards";
    int skipped = 0;
    for (const auto& [key, value] : boards->items()) {
        // Two keys can mean one board, such as "07" and "7"; the one visited later wins.
        if (auto entry = ReadEntry(key, value))
            best_[entry->board] = *entry;
        else
            ++skipped;
    }
    return skipped == 0 ? std::string() : fmt::format("{} boards not understood", skipped);
}

bool LeaderboardStore::KeepDamagedCopy(const std::string& problem, const std::string* contents) {
    fs::path aside;
    if (const std::error_code err = engine::KeepCopyAside(file_, contents, aside)) {
        engine::LogError(
            "[GGHelper] {} is damaged ({}) and no copy of it can be kept ({}); scores will "
            "not be saved",
            file_.string(), problem, err.message());
        return false;
    }
    engine::LogError("[GGHelper] {} is damaged ({}); kept a copy as {}; boards read from it: {}",
                     file_.string(), problem, aside.string(), best_.size());
    return true;
}

bool LeaderboardStore::Submit(int board, int score, int64_t time) {
    auto found = best_.find(board);
    // An equal score is no new best, so the earlier entry keeps its time.
    if (found != best_.end() && found->second.score >= score) return false;
    best_[board] = Entry{board, score, time};
    // The map already holds the score, so the result is true even when the file cannot be written.
    Save();
    return true;
}

std::optional<LeaderboardStore::Entry> LeaderboardStore::Best(int board) const {
    auto found = best_.find(board);
    if (found == best_.end()) return std::nullopt;
    return found->second;
}

std::vector<LeaderboardStore::Entry> LeaderboardStore::Boards() const {
    std::vector<Entry> boards;
    for (const auto& [board, entry] : best_) boards.push_back(entry);
    return boards;
}

void LeaderboardStore::Save() const {
    if (file_.empty() || !canSave_) return;
    Json boards = Json::object();
    for (const auto& [board, entry] : best_)
        boards[std::to_string(board)] = {{"score", entry.score}, {"time", entry.time}};
    const Json root = {{"boards", boards}};
    // A failed write is only logged. The map keeps everything, so the next new best writes it all
    // again.
    if (const std::error_code err = engine::WriteFileAtomically(file_, root.dump(2)))
        engine::LogError("[GGHelper] Cannot save {}: {}", file_.string(), err.message());
}

}  // namespace host
