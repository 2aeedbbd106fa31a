#pragma once
// A key-value preference store (string keys; string, int and float values) kept in one JSON file.
// Saves are atomic, so a crash leaves the old or the new file. Every set is saved before it
// returns, unless saves are deferred: then Flush() saves the changes of a while in one write.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences.json";
    // A full game's records take a few tens of KB. A longer file counts as damaged, and a store
    // that grows past this is not saved, so the store never writes a file it would not read.
    static constexpr size_t kMaxFileBytes = 4 << 20;

    // A store that lives in memory only.
    PreferenceStore() = default;
    // A store kept in `folder`/preferences.json; see Open.
    explicit PreferenceStore(const std::filesystem::path& folder);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Saves what the previous file still lacks, then replaces the contents with the file in
    // `folder` (created when missing; a symbolic link is followed and kept). A damaged file
    // (not JSON, entries not understood, longer than kMaxFileBytes) is kept as
    // "<file>.corrupt-<unix time>" and replaced by what could be read of it. A file that cannot
    // be read (no permission, not a regular file) or that is read-only stays as it is: the
    // store runs on what it could read, defaults otherwise, and saves nothing.
    void Open(const std::filesystem::path& folder);
    // Saves what the file still lacks, then drops every entry and stops saving.
    void OpenInMemory();

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);

    // A missing key, or one that holds another type, gives the default.
    std::string GetString(const std::string& key) const;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

    bool HasKey(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // Empty while the store lives in memory only.
    std::filesystem::path FilePath() const;
    // Changes at every Open and OpenInMemory, so callers can forget what they learnt about the
    // previous contents.
    uint64_t Generation() const;

    // Between the two, sets only mark the store changed and Flush() saves them. The engine
    // defers while it runs and flushes at the end of every frame. Calls nest; the last End
    // flushes.
    void BeginDeferredSaves();
    void EndDeferredSaves();
    // Saves the changes made since the last save. After a failed save the next try comes with
    // the next change, so a full disk costs one attempt per change, not one per frame.
    void Flush();

  private:
    using Value = std::variant<std::string, int32_t, float>;

    void Set(const std::string& key, Value value);
    template <typename T>
    T Get(const std::string& key, T defaultValue) const;
    void Load();
    bool KeepDamagedCopy(const std::string& problem, const std::string* contents) const;
    void SaveChanges();
    void Save();
    void ReportSave(const std::string& failure);

    mutable std::mutex mutex_;
    std::map<std::string, Value> entries_;
    std::filesystem::path file_;
    // False while the file must be left as it is.
    bool canSave_ = false;
    // Changes made since the last save.
    bool changed_ = false;
    // The last save failed; said once until a save succeeds.
    bool saveFailing_ = false;
    int deferDepth_ = 0;
    uint64_t generation_ = 0;
};

// The process-wide store: in memory until the program opens its data folder.
PreferenceStore& Prefs();

}  // namespace engine
