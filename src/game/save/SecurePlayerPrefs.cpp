#include "game/save/SecurePlayerPrefs.h"

#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/UserEncryption.h"

namespace {

template <typename T>
using Decrypt = std::optional<T> (*)(const std::string&);

// A damaged value is read again and again, often every frame: it is reported once per key for
// as long as the same store stays open.
bool FirstReportFor(const std::string& key) {
    static uint64_t generation = 0;
    static std::set<std::string> reported;
    if (engine::Prefs().Generation() != generation) {
        reported.clear();
        generation = engine::Prefs().Generation();
    }
    return reported.insert(key).second;
}

// The type tag is not compared with the type asked for: an int read as a float gives the float
// with the same bits. A value that does not decode is left as it is.
template <typename T>
T Read(const std::string& key, T defaultValue, Decrypt<T> decrypt, const char* type) {
    const std::string stored = engine::Prefs().GetString(SecurePlayerPrefs::StoreKey(key));
    if (stored.empty()) return defaultValue;
    if (const std::optional<T> value = decrypt(stored.substr(1))) return *value;
    if (FirstReportFor(key))
        engine::LogError(
            "[SecurePlayerPrefs] Stored value of {} does not decode as {}; using the default", key,
            type);
    return defaultValue;
}

void Write(const std::string& key, const char* tag, const std::string& payload) {
    engine::Prefs().SetString(SecurePlayerPrefs::StoreKey(key), tag + payload);
}

}  // namespace

void SecurePlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Write(key, ValueIntPrefix, UserEncryption::EncryptInt(value));
}

int32_t SecurePlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Read(key, defaultValue, &UserEncryption::DecryptInt, "an int");
}

void SecurePlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, ValueFloatPrefix, UserEncryption::EncryptFloat(value));
}

float SecurePlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue, &UserEncryption::DecryptFloat, "a float");
}

void SecurePlayerPrefs::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool SecurePlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SecurePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, ValueStringPrefix, UserEncryption::EncryptString(value));
}

std::string SecurePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue, &UserEncryption::DecryptString, "a string");
}

std::string SecurePlayerPrefs::StoreKey(const std::string& key) {
    return KeyPrefix + UserEncryption::EncryptString(key);
}
