#pragma once
// A key-value preference store (string keys; string, int and float values) kept in one JSON file.
// Saves are atomic, so a crash leaves the old or the new file, and the generation each save
// replaces stays beside it for the entries a damaged file loses. Every set is saved before it
// returns, unless saves are deferred: then Flush() saves the changes of a while in one write.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/DurableFile.h"
#include "engine/prefs/StoreText.h"

namespace engine {

class PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences.json";
    // The file as it was before the last save, in the same folder.
    static constexpr const char* kPreviousFileName = "preferences.json.previous";
    // A full game's records take a few tens of KB. A longer file counts as damaged, and a store
    // that grows past this is not saved, so the store never writes a file it would not read.
    static constexpr size_t kMaxFileBytes = 4 << 20;

    // A store that lives in memory only.
    PreferenceStore() = default;
    // A store kept in `folder`/preferences.json; see Open.
    explicit PreferenceStore(const std::filesystem::path& folder);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Whether a text entry can still be read by whoever wrote it (a record enciphered under
    // this device's key, say). Opening a file with entries that fail it takes them from the
    // previous generation where that holds them readable; the others stay as they are.
    using TextCheck = std::function<bool(const std::string& key, const std::string& text)>;

    // Saves what the previous file still lacks, then replaces the contents with the file in
    // `folder` (created when missing; a symbolic link is followed and kept). A damaged file
    // (not JSON, entries not understood, longer than kMaxFileBytes) is kept as
    // "<file>.corrupt-<unix time>" and replaced by every entry that could be read of it, each
    // one it lost taken from the previous generation when that has it (entries are never
    // removed, so the previous generation's keys are all expected in the file). A file that cannot
    // be read (no permission, not a regular file), that is read-only, or that a link names and that
    // holds no entries at all stays as it is: the store runs on what it could read, defaults
    // otherwise, and saves nothing.
    void Open(const std::filesystem::path& folder);
    // Applies from the next Open on.
    void SetTextCheck(TextCheck check);
    // The keys kept in `folder`, in the file or its previous generation, read without opening
    // the store: nothing is written or logged.
    static std::vector<std::string> KeysIn(const std::filesystem::path& folder);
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
    // the next change, so a full disk costs one attempt per change, not one per frame. Entries
    // that another program wrote to the file since this store last read or wrote it are kept,
    // but for those this store set later.
    void Flush();

  private:
    using Value = PrefValue;
    using Clock = std::chrono::system_clock;

    void Set(const std::string& key, Value value);
    template <typename T>
    T Get(const std::string& key, T defaultValue) const;
    void Load();
    PrefEntries TakeRefused(StoreRead& read) const;
    size_t TakeFromPrevious(PrefEntries& entries) const;
    bool KeepDamagedCopy(const std::string& problem, const std::string* contents,
                         const std::string& outcome) const;
    // What the file holds now is what entries_ hold: the base the next save merges against.
    void RememberFile();
    void MergeWritesFromElsewhere();
    void KeepPreviousGeneration();
    void SaveChanges();
    void Save();
    void ReportSave(const std::string& failure);

    mutable std::mutex mutex_;
    PrefEntries entries_;
    // What the file held when this store last read or wrote it, and which version that was.
    PrefEntries onDisk_;
    std::optional<FileStamp> diskStamp_;
    // When each entry changed since the last save.
    std::map<std::string, Clock::time_point> setSinceSave_;
    std::filesystem::path file_;
    std::filesystem::path previous_;
    // The folder's name for the file is a link to it.
    bool linked_ = false;
    TextCheck check_;
    // False while the file must be left as it is.
    bool canSave_ = false;
    // The file on disk read whole or was written here, so it may become the previous generation.
    bool fileIsWhole_ = false;
    // Changes made since the last save.
    bool changed_ = false;
    // The last save failed; said once until a save succeeds.
    bool saveFailing_ = false;
    bool previousFailing_ = false;
    int deferDepth_ = 0;
    uint64_t generation_ = 0;
};

// The process-wide store: in memory until the program opens its data folder.
PreferenceStore& Prefs();

}  // namespace engine
