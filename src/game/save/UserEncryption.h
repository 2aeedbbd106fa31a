#pragma once
// The cipher of the saved records: AES-256-ECB with PKCS#7 padding, Base64 text (RFC 4648),
// keyed from the device's unique identifier so saves stay bound to the device.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UserEncryption {
  public:
    // Fills the cipher key to 32 characters. Saves written with one pad character can only be
    // read with the same one, so change it only to read another build's saves.
    static constexpr char DefaultPadChar = '0';

    static std::string EncryptString(const std::string& text);
    // Empty when the text is not Base64 or does not decipher under this device's key.
    static std::optional<std::string> DecryptString(const std::string& text);
    static std::string EncryptInt(int32_t value);
    // Also empty when the deciphered text holds fewer than 4 bytes.
    static std::optional<int32_t> DecryptInt(const std::string& text);
    static std::string EncryptFloat(float value);
    static std::optional<float> DecryptFloat(const std::string& text);

    // As DecryptString for each text, under the key that `identifier` would give, whatever the
    // device's is.
    static std::vector<std::optional<std::string>> DecryptStringsWith(
        const std::string& identifier, const std::vector<std::string>& texts);

    // Builds the cipher and its key from the device identifier; runs lazily on first use.
    static void SetupProvider();
    // Drops the cipher so the next use rebuilds the key (after the device identifier changed).
    static void ResetProvider();

    static char PadChar() { return padChar; }
    // Takes a printable ASCII character only, and rebuilds the key on next use.
    static void SetPadChar(char pad);

  private:
    // The cipher and its key.
    struct Provider;

    static std::unique_ptr<Provider> MakeProvider(const std::string& identifier);
    static const Provider& CurrentProvider();

    // Used only from the main thread, like the rest of the saved data.
    static std::unique_ptr<Provider> provider;
    static char padChar;
};
