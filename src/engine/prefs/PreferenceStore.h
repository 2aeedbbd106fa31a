#pragma once
// A key-value preference store (string keys; string, int and float values) kept in one JSON file.
// Every set is written through to disk atomically, so a crash leaves the old or the new file.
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

    // A store that lives in memory only.
    PreferenceStore() = default;
    // A store kept in `folder`/preferences.json; see Open.
    explicit PreferenceStore(const std::filesystem::path& folder);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Replaces the contents with the file in `folder` (created when missing). A damaged file is
    // renamed to "<file>.corrupt-<unix time>" and the store starts without its entries.
    void Open(const std::filesystem::path& folder);
    // Drops every entry and stops saving.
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

  private:
    using Value = std::variant<std::string, int32_t, float>;

    void Set(const std::string& key, Value value);
    template <typename T>
    T Get(const std::string& key, T defaultValue) const;
    bool KeepDamagedFileAside(const std::string& problem) const;
    void Save() const;

    mutable std::mutex mutex_;
    std::map<std::string, Value> entries_;
    std::filesystem::path file_;
    // False when a damaged file could not be kept aside: saving would overwrite it.
    bool canSave_ = false;
};

// The process-wide store: in memory until the program opens its data folder.
PreferenceStore& Prefs();

}  // namespace engine
