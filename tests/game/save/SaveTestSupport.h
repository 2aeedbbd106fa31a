#pragma once
// Helpers for the enciphered store's tests: a fixed device and an independent cipher.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fmt/format.h>

#include <string>

#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "game/save/UserEncryption.h"

namespace prefs_test {

// Base64( AES-256-ECB( plain ) ) under a 32-character key text.
inline std::string OpensslEncrypt(const std::string& keyText, const std::string& plain) {
    std::string hexKey;
    for (const unsigned char c : keyText) hexKey += fmt::format("{:02x}", c);
    std::string input = (std::filesystem::temp_directory_path() / "eggsling-aes-XXXXXX").string();
    const int fd = mkstemp(input.data());
    EXPECT_GE(fd, 0);
    close(fd);
    WriteFile(input, plain);

    const std::string command =
        fmt::format("openssl enc -aes-256-ecb -K {} -base64 -A -in '{}'", hexKey, input);
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    std::string output;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
    unlink(input.c_str());
    while (!output.empty() && isspace(static_cast<unsigned char>(output.back()))) output.pop_back();
    return output;
}

// A device with a fixed identifier and an empty in-memory store; both are put back afterwards.
class FixedDeviceTest : public ::testing::Test {
  protected:
    static constexpr const char* kIdentifier = "9774d56d682e549c";
    // Its first 15 characters, padded with the default pad character.
    static constexpr const char* kKeyText = "9774d56d682e54900000000000000000";

    void SetUp() override { UseIdentifier(kIdentifier); }
    void TearDown() override {
        UserEncryption::SetPadChar(UserEncryption::DefaultPadChar);
        UseIdentifier(savedIdentifier_);
        engine::Prefs().OpenInMemory();
    }

    void UseIdentifier(const std::string& identifier) {
        engine::Device().uniqueIdentifier = identifier;
        UserEncryption::ResetProvider();
        engine::Prefs().OpenInMemory();
    }

  private:
    std::string savedIdentifier_ = engine::Device().uniqueIdentifier;
};

}  // namespace prefs_test
