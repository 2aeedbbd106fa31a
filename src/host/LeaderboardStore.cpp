#include "host/LeaderboardStore.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::optional<int> BoardNumber(const std::string& key) {
    int board = 0;
    const auto [end, err] = std::from_chars(key.data(), key.data() + key.size(), board);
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
    const auto number = score->get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return LeaderboardStore::Entry{*board, static_cast<int>(number), time->get<int64_t>()};
}

}  // namespace

LeaderboardStore::LeaderboardStore(const fs::path& folder) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    Load();
}

void LeaderboardStore::Load() {
    std::string text;
    const std::error_code err = engine::ReadWholeFile(file_, text);
    if (err == std::errc::no_such_file_or_directory) return;
    if (err) {
        canSave_ = false;
        engine::LogError("[GGHelper] Cannot read {} ({}); scores will not be saved", file_.string(),
                         err.message());
        return;
    }
    const Json root = Json::parse(text, nullptr, false);
    const Json* boards = root.is_object() && root.contains("boards") ? &root["boards"] : nullptr;
    if (!boards || !boards->is_object()) {
        canSave_ = KeepDamagedFileAside("not a JSON object of boards");
        return;
    }
    int skipped = 0;
    for (const auto& [key, value] : boards->items()) {
        if (auto entry = ReadEntry(key, value))
            best_[entry->board] = *entry;
        else
            ++skipped;
    }
    if (skipped == 0) return;
    canSave_ = KeepDamagedFileAside(fmt::format("{} boards not understood", skipped));
    if (canSave_) Save();
}

// Scores are never wiped silently: the damaged file moves out of the way before any save.
bool LeaderboardStore::KeepDamagedFileAside(const std::string& problem) {
    const fs::path aside = engine::AsidePath(file_);
    if (const std::error_code err = engine::RenameDurably(file_, aside)) {
        engine::LogError(
            "[GGHelper] {} is damaged ({}) and cannot be kept aside ({}); scores will "
            "not be saved",
            file_.string(), problem, err.message());
        return false;
    }
    engine::LogError("[GGHelper] {} is damaged ({}); kept it as {}; boards read from it: {}",
                     file_.string(), problem, aside.string(), best_.size());
    return true;
}

bool LeaderboardStore::Submit(int board, int score, int64_t time) {
    auto found = best_.find(board);
    if (found != best_.end() && found->second.score >= score) return false;
    best_[board] = Entry{board, score, time};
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
    if (const std::error_code err = engine::WriteFileAtomically(file_, root.dump(2)))
        engine::LogError("[GGHelper] Cannot save {}: {}", file_.string(), err.message());
}

}  // namespace host
