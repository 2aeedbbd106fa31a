/*
 * Turns strings, ints and floats into Base64 cipher text and back under a key derived from the
 * device identifier. Numbers first become four bytes, then Base64 text, and from there take the
 * same path as strings: Transform runs the cipher and Base64 wraps its output. One shared provider
 * holds the cipher and key; it is built on first use and must be dropped whenever the identifier
 * or the pad character changes, or the old key stays in use. DecryptStringsWith builds a provider
 * of its own and leaves the shared one untouched.
 */
#include "game/save/UserEncryption.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

struct UserEncryption::Provider {
    // The deleter is passed here because a unique_ptr with a function pointer as deleter has no
    // default constructor.
    std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher{nullptr, EVP_CIPHER_free};
    std::array<unsigned char, 32> key{};
};

// Null until the first use and again after ResetProvider; CurrentProvider fills it.
std::unique_ptr<UserEncryption::Provider> UserEncryption::provider;
char UserEncryption::padChar = UserEncryption::DefaultPadChar;

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j) {
            const uint32_t byte = j < count ? static_cast<unsigned char>(bytes[i + j]) : 0;
            group = group << 8 | byte;
        }
        for (size_t j = 0; j < 4; ++j) {
            // A group of count bytes gives count + 1 digits and "=" for the rest: the single byte
            // 0x41 makes the group 0x410000, digits 16 and 16, so "QQ==".
            text.push_back(j <= count ? kAlphabet[group >> (18 - 6 * j) & 0x3F] : '=');
        }
    }
    return text;
}

// Strict: whole groups of four, "=" only as the last one or two characters.
std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool isPadding = i >= text.size() - padding;
        // An "=" ahead of the final padding is not in the alphabet, so the lookup refuses it, as
        // it does spaces and line breaks.
        const size_t digit = isPadding ? 0 : kAlphabet.find(text[i]);
        if (digit == std::string_view::npos) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(digit);
        if (i % 4 != 3) continue;
        for (int shift = 16; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>(group >> shift));
        group = 0;
    }
    // Padding was read as zero digits and left extra bytes: "QQ==" gives 41 00 00, and dropping
    // two leaves 41. Padding implies at least one whole group, so the size cannot wrap below zero.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// Fixes the byte order of the record whatever the machine uses: 258 becomes 02 01 00 00.
std::string LittleEndian(uint32_t word) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(word >> (8 * i));
    return bytes;
}

// Reverses LittleEndian, starting from the highest byte. Bytes after the fourth are ignored, and a
// failure in either earlier stage passes through as nothing.
std::optional<uint32_t> FirstWord(const std::optional<std::string>& deciphered) {
    if (!deciphered) return std::nullopt;
    const std::optional<std::string> bytes = Base64Decode(*deciphered);
    if (!bytes || bytes->size() < 4) return std::nullopt;
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<unsigned char>((*bytes)[i]);
    return word;
}

// One character per code point (UTF-8 continuation bytes belong to the character before them);
// anything outside ASCII becomes '?'. The last character never takes part.
std::string KeyText(const std::string& identifier, char pad) {
    std::string ascii;
    for (const unsigned char c : identifier) {
        if ((c & 0xC0) == 0x80) continue;
        ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    // "abcd" gives "abc" and 29 pad characters; a 32-character identifier gives 31 and one pad.
    // The empty case is tested first because size() - 1 would wrap round; it gives 32 pads.
    ascii.resize(ascii.empty() ? 0 : std::min<size_t>(ascii.size() - 1, 32));
    ascii.resize(32, pad);
    return ascii;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The whole input is one final block; nothing when the cipher padding does not check out.
std::optional<std::string> Transform(const EVP_CIPHER* cipher, const unsigned char* key,
                                     bool encrypt, std::string_view input) {
    const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // ECB takes no initialisation vector, hence the null after the key.
    if (!context || !EVP_CipherInit_ex(context.get(), cipher, nullptr, key, nullptr, encrypt)) {
        throw std::runtime_error("AES cipher could not start");
    }
    // Cipher padding adds 1 to 16 bytes, so 16 bytes of text become 32; the extra block leaves
    // room for that.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int updated = 0;
    int finished = 0;
    if (!EVP_CipherUpdate(context.get(), out, &updated,
                          reinterpret_cast<const unsigned char*>(input.data()),
                          static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), out + updated, &finished)) {
        // When encrypting, a failure means the library cannot work and throws. When decrypting, it
        // is an ordinary outcome of a wrong key or damaged text.
        if (encrypt) throw std::runtime_error("AES encryption failed");
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(updated + finished));
    return output;
}

}  // namespace

std::string UserEncryption::EncryptString(const std::string& text) {
    const Provider& aes = CurrentProvider();
    // Transform throws instead of returning nothing when it encrypts, so the result can be
    // dereferenced directly.
    return Base64Encode(*Transform(aes.cipher.get(), aes.key.data(), true, text));
}

namespace {

// A template because Provider is a private type of UserEncryption, which a free function cannot
// name but can deduce.
template <typename Provider>
std::optional<std::string> Decipher(const Provider& aes, const std::string& text) {
    const std::optional<std::string> bytes = Base64Decode(text);
    if (!bytes) return std::nullopt;
    return Transform(aes.cipher.get(), aes.key.data(), false, *bytes);
}

}  // namespace

std::optional<std::string> UserEncryption::DecryptString(const std::string& text) {
    return Decipher(CurrentProvider(), text);
}

std::vector<std::optional<std::string>> UserEncryption::DecryptStringsWith(
    const std::string& identifier, const std::vector<std::string>& texts) {
    const std::unique_ptr<Provider> aes = MakeProvider(identifier);
    std::vector<std::optional<std::string>> plain;
    plain.reserve(texts.size());
    // Texts that fail keep their place as empty results, so plain[i] belongs to texts[i].
    for (const std::string& text : texts) plain.push_back(Decipher(*aes, text));
    return plain;
}

std::string UserEncryption::EncryptInt(int32_t value) {
    // Base64 is applied twice, once to the four bytes and once to the cipher's output; DecryptInt
    // undoes both layers.
    return EncryptString(Base64Encode(LittleEndian(static_cast<uint32_t>(value))));
}

std::optional<int32_t> UserEncryption::DecryptInt(const std::string& text) {
    const std::optional<uint32_t> word = FirstWord(DecryptString(text));
    if (!word) return std::nullopt;
    return static_cast<int32_t>(*word);
}

std::string UserEncryption::EncryptFloat(float value) {
    // The bits are kept exactly: 1.0f is 0x3F800000 and is laid down as 00 00 80 3F.
    return EncryptString(Base64Encode(LittleEndian(std::bit_cast<uint32_t>(value))));
}

std::optional<float> UserEncryption::DecryptFloat(const std::string& text) {
    const std::optional<uint32_t> word = FirstWord(DecryptString(text));
    if (!word) return std::nullopt;
    return std::bit_cast<float>(*word);
}

std::unique_ptr<UserEncryption::Provider> UserEncryption::MakeProvider(
    const std::string& identifier) {
    auto aes = std::make_unique<Provider>();
    aes->cipher.reset(EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr));
    if (!aes->cipher) throw std::runtime_error("AES-256-ECB is not available");
    const std::string key = KeyText(identifier, padChar);
    // KeyText returns exactly 32 characters, which fills the key array to its end.
    std::copy(key.begin(), key.end(), aes->key.begin());
    return aes;
}

void UserEncryption::SetupProvider() {
    provider = MakeProvider(engine::Device().uniqueIdentifier);
}

void UserEncryption::ResetProvider() {
    provider.reset();
}

void UserEncryption::SetPadChar(char pad) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned they fail the second.
    if (pad < 0x20 || pad > 0x7E) {
        engine::LogError(
            "[UserEncryption] Pad character {:#04x} is not printable ASCII; keeping '{}'",
            static_cast<unsigned char>(pad), padChar);
        return;
    }
    padChar = pad;
    ResetProvider();
}

// The reference holds only until the provider is reset or set up again, so callers use it within
// one call and do not keep it.
const UserEncryption::Provider& UserEncryption::CurrentProvider() {
    if (!provider) SetupProvider();
    return *provider;
}
