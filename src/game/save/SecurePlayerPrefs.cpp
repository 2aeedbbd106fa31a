/*
 * Keeps typed values in the engine's preference store with key and value both enciphered. A setter
 * enciphers the value, puts a one-character type tag in front and writes it under StoreKey; a
 * getter rebuilds the same store key, drops the tag and deciphers the rest, or gives the caller's
 * default. This lookup works only because the same plain key gives the same cipher text each time.
 * IsReadableEntry and KeysReadableWith take raw store entries instead and tell which of them a
 * cipher key can open.
 */
#include "game/save/SecurePlayerPrefs.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/UserEncryption.h"

namespace {

template <typename T>
using Decrypt = std::optional<T> (*)(const std::string&);

// A damaged value is read again and again, often every frame: it is reported once per key for
// as long as the same store stays open.
bool FirstReportFor(const std::string& key) {
    // Both statics outlive the store, so a changed generation number empties the set and a damaged
    // key is reported again.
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
    // An empty entry gives the default without a log line. The check must come before substr(1),
    // which throws on an empty string.
    if (stored.empty()) return defaultValue;
    if (const std::optional<T> value = decrypt(stored.substr(1))) return *value;
    if (FirstReportFor(key))
        engine::LogError(
            "[SecurePlayerPrefs] Stored value of {} does not decode as {}; using the default", key,
            type);
    return defaultValue;
}

// Plain keys are names in ASCII; a wrong key deciphers to printable text only by a rare chance.
bool IsPlainKey(const std::optional<std::string>& key) {
    return key && !key->empty() && std::all_of(key->begin(), key->end(), [](unsigned char c) {
               return c >= 0x20 && c < 0x7F;
           });
}

// Cuts the prefix length off without looking at the text, so callers test IsStoreKey first.
std::string Enciphered(const std::string& storeKey) {
    return storeKey.substr(std::string_view(SecurePlayerPrefs::KeyPrefix).size());
}

// SetInt(key, 1) stores "1" and then 24 characters: the four bytes become "AQAAAA==", these 8
// characters are padded to one 16-byte block, and the block encodes to 24.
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
    // Only a stored 1 is true: an int 2 under the same key reads as false, whatever the default.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SecurePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    // An empty value still enciphers to a full padding block, so its entry is not empty and
    // GetString returns "" instead of the default.
    Write(key, ValueStringPrefix, UserEncryption::EncryptString(value));
}

std::string SecurePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue, &UserEncryption::DecryptString, "a string");
}

std::string SecurePlayerPrefs::StoreKey(const std::string& key) {
    return KeyPrefix + UserEncryption::EncryptString(key);
}

bool SecurePlayerPrefs::IsStoreKey(const std::string& storeKey) {
    return storeKey.starts_with(KeyPrefix);
}

bool SecurePlayerPrefs::IsReadableEntry(const std::string& storeKey,
                                        const std::string& storedValue) {
    if (!IsStoreKey(storeKey)) return true;
    if (!IsPlainKey(UserEncryption::DecryptString(Enciphered(storeKey)))) return false;
    // An empty value has no tag to drop; it matches none of the tags below and counts as
    // unreadable.
    const std::string payload = storedValue.empty() ? std::string() : storedValue.substr(1);
    if (storedValue.starts_with(ValueIntPrefix))
        return UserEncryption::DecryptInt(payload).has_value();
    if (storedValue.starts_with(ValueFloatPrefix))
        return UserEncryption::DecryptFloat(payload).has_value();
    return storedValue.starts_with(ValueStringPrefix) &&
           UserEncryption::DecryptString(payload).has_value();
}

size_t SecurePlayerPrefs::KeysReadableWith(const std::string& identifier,
                                           const std::vector<std::string>& storeKeys) {
    std::vector<std::string> enciphered;
    // Other entries are left out before deciphering, so they cannot add to the count.
    for (const std::string& storeKey : storeKeys)
        if (IsStoreKey(storeKey)) enciphered.push_back(Enciphered(storeKey));
    const auto plain = UserEncryption::DecryptStringsWith(identifier, enciphered);
    return static_cast<size_t>(std::count_if(plain.begin(), plain.end(), IsPlainKey));
}
