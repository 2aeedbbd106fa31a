/*
 * Keeps typed records in a map and mirrors them to one JSON file. Open loads the map through
 * ParseFile and EntryFromJson; a set changes the map and, unless saves are deferred, goes straight
 * on to Save, which writes the whole map anew. changed_ tells whether a save is due, canSave_
 * whether it may touch the disk. One non-recursive mutex guards this state: Load, SaveChanges,
 * Save and ReportSave expect their caller to hold it, while Set and Get take it themselves.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using PrefValue = std::variant<std::string, int32_t, float>;

// JSON has no NaN or infinities, so those floats are written as text.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // JSON numbers are held as double, so 0.1f is written as 0.10000000149011612 and narrows back
    // to the same float.
    return value;
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number()) return static_cast<float>(json.get<double>());
    if (json == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (json == "Infinity") return std::numeric_limits<float>::infinity();
    if (json == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// The parser keeps non-negative integers as unsigned and negative ones as signed, hence two
// branches. 3000000000 is above 2147483647 and gives nothing rather than wrapping; 5.0 is a
// floating-point number and gives nothing either.
std::optional<int32_t> IntFromJson(const Json& json) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (json.is_number_unsigned()) {
        const uint64_t value = json.get<uint64_t>();
        if (value <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(value);
    } else if (json.is_number_integer()) {
        const int64_t value = json.get<int64_t>();
        if (value >= kMin && value <= kMax) return static_cast<int32_t>(value);
    }
    return std::nullopt;
}

// Each entry is one of {"string": "text"}, {"int": 5} or {"float": 0.5}.
Json EntryToJson(const PrefValue& value) {
    // The library turns a list of pairs that start with a string into an object, so the double
    // braces give {"string": "text"} and not an array.
    if (const auto* text = std::get_if<std::string>(&value)) return {{"string", *text}};
    if (const auto* number = std::get_if<int32_t>(&value)) return {{"int", *number}};
    return {{"float", FloatToJson(std::get<float>(value))}};
}

std::optional<PrefValue> EntryFromJson(const Json& json) {
    // Exactly one member is required, which also makes the begin() below valid to read.
    if (!json.is_object() || json.size() != 1) return std::nullopt;
    const auto entry = json.items().begin();
    if (entry.key() == "string" && entry.value().is_string()) {
        return entry.value().get<std::string>();
    }
    if (entry.key() == "int") {
        if (auto number = IntFromJson(entry.value())) return *number;
    }
    if (entry.key() == "float") {
        if (auto number = FloatFromJson(entry.value())) return *number;
    }
    // Unknown types and values that do not fit their type end here, and ParseFile counts them as
    // skipped.
    return std::nullopt;
}

struct ParsedFile {
    std::map<std::string, PrefValue> entries;
    size_t skipped = 0;
};

std::optional<ParsedFile> ParseFile(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value. An empty text is bad
    // JSON too, so an empty file counts as damaged.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    ParsedFile parsed;
    for (const auto& [key, json] : root.items()) {
        if (auto value = EntryFromJson(json)) {
            parsed.entries.emplace(key, std::move(*value));
        } else {
            ++parsed.skipped;
        }
    }
    return parsed;
}

// Without a read error and with a parsed file, the damage can only be skipped entries; the last
// line relies on that order of checks.
std::string DescribeDamage(const std::error_code& readError,
                           const std::optional<ParsedFile>& parsed) {
    if (readError) return readError.message();
    if (!parsed) return "not a JSON object of entries";
    return fmt::format("{} entries not understood", parsed->skipped);
}

// JSON text must be UTF-8; anything else could not be saved.
bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

}  // namespace

PreferenceStore::PreferenceStore(const fs::path& folder) {
    Open(folder);
}

void PreferenceStore::Open(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    // Must run before file_ and entries_ change, so that pending changes go to the old file. In a
    // store that cannot save, they are dropped with the entries.
    SaveChanges();
    entries_.clear();
    ++generation_;
    saveFailing_ = false;
    // Set before Load, which turns it off again when the file has to be left alone.
    canSave_ = true;
    std::error_code err;
    fs::create_directories(folder, err);
    if (err) LogError("[PreferenceStore] Cannot create {}: {}", folder.string(), err.message());
    // A rename over a symbolic link would replace the link itself, so the path saved to is the
    // link's target.
    file_ = ResolveLinks(folder / kFileName);
    RemoveLeftoverTemporaryFiles(file_);
    Load();
}

// Records are never wiped: a file that cannot be read stays untouched, and a damaged one is
// copied aside and stays in place until its repaired replacement is.
void PreferenceStore::Load() {
    std::string text;
    const std::error_code err = ReadRegularFile(file_, kMaxFileBytes, text);
    // canSave_ stays true, so the first save creates the file.
    if (err == std::errc::no_such_file_or_directory) return;
    if (err && err != FileReadError::TooLarge) {
        canSave_ = false;
        LogError(
            "[PreferenceStore] Cannot read {} ({}); running on defaults and leaving it as it is",
            file_.string(), err.message());
        return;
    }
    // A file over the size limit is treated like one that does not parse: no entries, but a copy
    // is kept.
    std::optional<ParsedFile> parsed = err ? std::nullopt : ParseFile(text);
    if (parsed) entries_ = std::move(parsed->entries);
    // Tested before the damage, so a read-only file is neither copied aside nor replaced, even
    // when entries were skipped.
    if (IsReadOnly(file_)) {
        canSave_ = false;
        LogError(
            "[PreferenceStore] {} is read-only; running on the {} entries read from it and "
            "saving nothing",
            file_.string(), entries_.size());
        return;
    }
    if (parsed && parsed->skipped == 0) return;
    // The text is handed over only when it was read in full; for a file that is too large the
    // pointer is null. Without a copy, saving stays off, because a save would destroy the only
    // original.
    canSave_ = KeepDamagedCopy(DescribeDamage(err, parsed), err ? nullptr : &text);
    if (canSave_) Save();
}

bool PreferenceStore::KeepDamagedCopy(const std::string& problem,
                                      const std::string* contents) const {
    fs::path aside;
    if (const std::error_code err = KeepCopyAside(file_, contents, aside)) {
        LogError(
            "[PreferenceStore] {} is damaged ({}) and no copy of it can be kept ({}); "
            "changes will not be saved",
            file_.string(), problem, err.message());
        return false;
    }
    LogError("[PreferenceStore] {} is damaged ({}); kept a copy as {}; entries read from it: {}",
             file_.string(), problem, aside.string(), entries_.size());
    return true;
}

void PreferenceStore::OpenInMemory() {
    std::lock_guard lock(mutex_);
    SaveChanges();
    entries_.clear();
    ++generation_;
    file_.clear();
    // With this off, later sets change only the map, and Save returns before it needs a path.
    canSave_ = false;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!IsUtf8(value)) {
        LogError("[PreferenceStore] Text for {} is not UTF-8; not stored", key);
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

std::string PreferenceStore::GetString(const std::string& key) const {
    return Get<std::string>(key, {});
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Get(key, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.contains(key);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

fs::path PreferenceStore::FilePath() const {
    std::lock_guard lock(mutex_);
    return file_;
}

uint64_t PreferenceStore::Generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

void PreferenceStore::BeginDeferredSaves() {
    std::lock_guard lock(mutex_);
    ++deferDepth_;
}

void PreferenceStore::EndDeferredSaves() {
    std::lock_guard lock(mutex_);
    // After two Begins, the first End lowers the depth to 1 and saves nothing; the second reaches
    // 0 and saves. An End without a Begin is ignored.
    if (deferDepth_ > 0 && --deferDepth_ == 0) SaveChanges();
}

void PreferenceStore::Flush() {
    std::lock_guard lock(mutex_);
    SaveChanges();
}

void PreferenceStore::Set(const std::string& key, Value value) {
    if (!IsUtf8(key)) {
        LogError("[PreferenceStore] Key {} is not UTF-8; not stored", key);
        return;
    }
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(key, std::move(value));
    // Setting the value a key already has counts as a change too.
    changed_ = true;
    if (deferDepth_ == 0) Save();
}

template <typename T>
T PreferenceStore::Get(const std::string& key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // The stored type must match exactly, with no conversion: after SetInt("x", 3), GetFloat("x",
    // 1.0f) gives 1.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SaveChanges() {
    if (changed_) Save();
}

// Runs under the lock, so two saves can never write their snapshots out of order.
void PreferenceStore::Save() {
    // Cleared before the outcome is known, so a failed save is not repeated by each Flush; the
    // next Set marks the store again and brings the whole map along.
    changed_ = false;
    if (!canSave_) return;
    Json root = Json::object();
    for (const auto& [key, value] : entries_) root[key] = EntryToJson(value);
    const std::string text = root.dump(2) + "\n";
    // The limit is 4194304 bytes, and a text of exactly that size is still written. Beyond it the
    // previous file stays.
    if (text.size() > kMaxFileBytes) {
        ReportSave(fmt::format("the records take {} bytes, more than the {} allowed", text.size(),
                               kMaxFileBytes));
        return;
    }
    const std::error_code err = WriteFileAtomically(file_, text);
    ReportSave(err ? err.message() : std::string());
}

// A failing disk is said once, not at every change.
void PreferenceStore::ReportSave(const std::string& failure) {
    if (failure.empty()) {
        // Two failures followed by two successes log one error and one "again" line.
        if (saveFailing_) LogInfo("[PreferenceStore] Saved {} again", file_.string());
        saveFailing_ = false;
        return;
    }
    if (!saveFailing_)
        LogError("[PreferenceStore] Cannot save {}: {}; trying again with the next change",
                 file_.string(), failure);
    saveFailing_ = true;
}

PreferenceStore& Prefs() {
    static PreferenceStore store;
    return store;
}

}  // namespace engine
