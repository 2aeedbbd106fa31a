#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string DescribeDamage(const std::error_code& readError, const StoreRead& read,
                           size_t refused) {
    std::string problem = readError ? readError.message() + ", " : std::string();
    if (!read.wellFormed) problem += "not a JSON object of entries, ";
    problem += fmt::format("{} entries not understood", read.unreadable);
    if (refused > 0) problem += fmt::format(", {} that their owner cannot read", refused);
    return problem;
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

// Each entry of `from` that `into` lacks; how many there were.
size_t AddMissing(PrefEntries& into, const PrefEntries& from) {
    size_t added = 0;
    for (const auto& [key, value] : from) added += into.emplace(key, value).second ? 1 : 0;
    return added;
}

}  // namespace

PreferenceStore::PreferenceStore(const fs::path& folder) {
    Open(folder);
}

void PreferenceStore::Open(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    SaveChanges();
    entries_.clear();
    onDisk_.clear();
    setSinceSave_.clear();
    diskStamp_.reset();
    ++generation_;
    saveFailing_ = false;
    previousFailing_ = false;
    fileIsWhole_ = false;
    canSave_ = true;
    std::error_code err;
    fs::create_directories(folder, err);
    if (err) LogError("[PreferenceStore] Cannot create {}: {}", folder.string(), err.message());
    const fs::path named = (folder / kFileName).lexically_normal();
    file_ = ResolveLinks(named);
    linked_ = file_ != named;
    previous_ = folder / kPreviousFileName;
    RemoveLeftoverTemporaryFiles(file_);
    RemoveLeftoverTemporaryFiles(previous_);
    Load();
}

void PreferenceStore::SetTextCheck(TextCheck check) {
    std::lock_guard lock(mutex_);
    check_ = std::move(check);
}

std::vector<std::string> PreferenceStore::KeysIn(const fs::path& folder) {
    PrefEntries entries;
    for (const char* name : {kFileName, kPreviousFileName}) {
        std::string text;
        const std::error_code err = ReadRegularFileStart(folder / name, kMaxFileBytes, text);
        if (!err || err == FileReadError::TooLarge)
            AddMissing(entries, ReadStoreText(text).entries);
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) keys.push_back(key);
    return keys;
}

// Records are never wiped: a file that cannot be read stays untouched, and a damaged one is
// copied aside and stays in place until its repaired replacement is.
void PreferenceStore::Load() {
    std::string text;
    const std::error_code err = ReadRegularFileStart(file_, kMaxFileBytes, text);
    if (err == std::errc::no_such_file_or_directory) return;
    if (err && err != FileReadError::TooLarge) {
        canSave_ = false;
        LogError(
            "[PreferenceStore] Cannot read {} ({}); running on defaults and leaving it as it is",
            file_.string(), err.message());
        return;
    }
    StoreRead read = ReadStoreText(text);
    const PrefEntries refused = TakeRefused(read);
    const bool damaged = err || read.Damaged();
    // Entries are never removed, so one the previous generation has and this file lacks was
    // lost, even from a file that reads whole (a damaged key reads as another key).
    const size_t repaired = TakeFromPrevious(read.entries);
    const size_t readHere = read.entries.size() - repaired;
    AddMissing(read.entries, refused);
    entries_ = std::move(read.entries);
    if (IsReadOnly(file_)) {
        canSave_ = false;
        LogError(
            "[PreferenceStore] {} is read-only; running on the {} entries read from it and "
            "saving nothing",
            file_.string(), entries_.size());
        return;
    }
    RememberFile();
    if (!damaged && repaired == 0) {
        fileIsWhole_ = true;
        return;
    }
    if (linked_ && readHere + refused.size() == 0 && !text.empty()) {
        canSave_ = false;
        LogError(
            "[PreferenceStore] {} holds no entries of this store; running on the {} taken from "
            "{} and leaving it as it is",
            file_.string(), entries_.size(), previous_.string());
        return;
    }
    const std::string outcome =
        fmt::format("entries read from it: {}, taken from {}: {}", readHere + refused.size(),
                    previous_.string(), repaired);
    canSave_ =
        KeepDamagedCopy(DescribeDamage(err, read, refused.size()), err ? nullptr : &text, outcome);
    if (canSave_) Save();
}

// The text entries of `read` that the check refuses, taken out of it.
PrefEntries PreferenceStore::TakeRefused(StoreRead& read) const {
    PrefEntries refused;
    if (!check_) return refused;
    for (auto it = read.entries.begin(); it != read.entries.end();) {
        const auto* text = std::get_if<std::string>(&it->second);
        if (text && !check_(it->first, *text)) {
            refused.insert(read.entries.extract(it++));
        } else {
            ++it;
        }
    }
    return refused;
}

// Adds the readable entries of the previous generation that `entries` lacks; how many.
size_t PreferenceStore::TakeFromPrevious(PrefEntries& entries) const {
    std::string text;
    const std::error_code err = ReadRegularFileStart(previous_, kMaxFileBytes, text);
    if (err && err != FileReadError::TooLarge) return 0;
    StoreRead previous = ReadStoreText(text);
    TakeRefused(previous);
    return AddMissing(entries, previous.entries);
}

bool PreferenceStore::KeepDamagedCopy(const std::string& problem, const std::string* contents,
                                      const std::string& outcome) const {
    fs::path aside;
    if (const std::error_code err = KeepCopyAside(file_, contents, aside)) {
        LogError(
            "[PreferenceStore] {} is damaged ({}) and no copy of it can be kept ({}); "
            "changes will not be saved",
            file_.string(), problem, err.message());
        return false;
    }
    LogError("[PreferenceStore] {} is damaged ({}); kept a copy as {}; {}", file_.string(), problem,
             aside.string(), outcome);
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
    setSinceSave_.insert_or_assign(key, Clock::now());
    entries_.insert_or_assign(key, std::move(value));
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
    changed_ = false;
    if (!canSave_) return;
    MergeWritesFromElsewhere();
    const std::string text = StoreTextOf(entries_);
    if (text.size() > kMaxFileBytes) {
        ReportSave(fmt::format("the records take {} bytes, more than the {} allowed", text.size(),
                               kMaxFileBytes));
        return;
    }
    if (fileIsWhole_) KeepPreviousGeneration();
    const std::error_code err = WriteFileAtomically(file_, text);
    if (!err) {
        fileIsWhole_ = true;
        setSinceSave_.clear();
        RememberFile();
    }
    ReportSave(err ? err.message() : std::string());
}

void PreferenceStore::RememberFile() {
    onDisk_ = entries_;
    diskStamp_ = StampOf(file_);
}

// Another program, or another copy of the game, may have written the file since this store last
// read or wrote it: what it wrote stays, but for the entries set here after its write.
void PreferenceStore::MergeWritesFromElsewhere() {
    const std::optional<FileStamp> stamp = StampOf(file_);
    if (!stamp || stamp == diskStamp_) return;
    std::string text;
    const std::error_code err = ReadRegularFileStart(file_, kMaxFileBytes, text);
    if (err && err != FileReadError::TooLarge) return;
    StoreRead read = ReadStoreText(text);
    TakeRefused(read);
    size_t kept = 0;
    for (const auto& [key, value] : read.entries) {
        const auto known = onDisk_.find(key);
        if (known != onDisk_.end() && known->second == value) continue;
        const auto mine = setSinceSave_.find(key);
        if (mine != setSinceSave_.end() && mine->second > stamp->modified) continue;
        entries_.insert_or_assign(key, value);
        ++kept;
    }
    fileIsWhole_ = !err && !read.Damaged();
    if (!fileIsWhole_)
        KeepDamagedCopy(DescribeDamage(err, read, 0), err ? nullptr : &text,
                        fmt::format("entries read from it: {}", read.entries.size()));
    if (kept > 0)
        LogWarning("[PreferenceStore] {} was written elsewhere meanwhile; kept {} entries from it",
                   file_.string(), kept);
}

// The file about to be replaced becomes the previous generation; by a link where the file
// system allows, else by a copy of what this store knows it holds.
void PreferenceStore::KeepPreviousGeneration() {
    std::error_code err = LinkAsPrevious(file_, previous_);
    if (err) {
        std::error_code ignored;
        // Written anew, never through a link that may point elsewhere.
        fs::remove(previous_, ignored);
        err = WriteFileAtomically(previous_, StoreTextOf(onDisk_));
    }
    if (err && !previousFailing_)
        LogError("[PreferenceStore] Cannot keep the previous generation {}: {}", previous_.string(),
                 err.message());
    previousFailing_ = static_cast<bool>(err);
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
