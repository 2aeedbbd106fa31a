#pragma once
// Typed records in the preference store with the key and the value both enciphered by
// UserEncryption. The only way the game's own records reach the store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SecurePlayerPrefs {
  public:
    static constexpr const char* KeyPrefix = "ENC-";
    static constexpr const char* ValueFloatPrefix = "0";
    static constexpr const char* ValueIntPrefix = "1";
    static constexpr const char* ValueStringPrefix = "2";

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Stored as the int 1 or 0.
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // The store key of a plain key: KeyPrefix followed by its enciphered text.
    static std::string StoreKey(const std::string& key);
    static bool IsStoreKey(const std::string& storeKey);
    // Whether an entry of the store still reads under the device's key: entries of others
    // always do; one of ours when its key deciphers to a plain key and its value to a payload.
    static bool IsReadableEntry(const std::string& storeKey, const std::string& storedValue);
    // How many of `storeKeys` (entries of ours among them) were enciphered under the key that
    // `identifier` gives.
    static size_t KeysReadableWith(const std::string& identifier,
                                   const std::vector<std::string>& storeKeys);
};
