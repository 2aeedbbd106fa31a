/*
 * The cipher is compared with the openssl program in both directions, first for text under keys
 * derived from various device identifiers, then for numbers, and last for a changed pad character.
 * The key depends on global state, namely the device identifier and the pad character, so each
 * test sets these before enciphering and the shared fixture restores them afterwards.
 */
#include "game/save/UserEncryption.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/save/SaveTestSupport.h"

namespace {

using prefs_test::OpensslEncrypt;

// The 16-character text fills one cipher block exactly, so padding adds a whole second block. The
// last text has letters that take several bytes in UTF-8.
const std::vector<std::string> kTexts = {"HIGH_SCORE", "", "0123456789ABCDEF", "Trứng khủng long"};

struct KeyCase {
    const char* name;
    std::string identifier;
    std::string keyText;

    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class UserEncryptionKeyTest : public prefs_test::FixedDeviceTest,
                              public ::testing::WithParamInterface<KeyCase> {};

TEST_P(UserEncryptionKeyTest, MatchesOpensslUnderTheKeyFromTheIdentifier) {
    // Replaces the identifier set by SetUp and resets the provider, so the key is derived afresh
    // for this case.
    UseIdentifier(GetParam().identifier);
    for (const std::string& text : kTexts) {
        const std::string expected = OpensslEncrypt(GetParam().keyText, text);
        EXPECT_EQ(UserEncryption::EncryptString(text), expected) << text;
        EXPECT_EQ(UserEncryption::DecryptString(expected), text) << text;
    }
}

// The key text is the identifier without its last character, cut to 32 characters or padded to 32
// with '0'. Thus 32 characters keep 31 and gain one '0', 40 keep the first 32, and "Z" keeps none.
// A non-ASCII character counts as one and becomes a single '?', however many bytes it takes.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, UserEncryptionKeyTest,
    ::testing::Values(KeyCase{"ThirtyTwoDropsTheLast", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef",
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde0"},
                      KeyCase{"FortyKeepsThirtyTwo", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn",
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"},
                      KeyCase{"OneIsAllPadding", "Z", std::string(32, '0')},
                      KeyCase{"EmptyIsAllPadding", "", std::string(32, '0')},
                      KeyCase{"AndroidId", "9774d56d682e549c", "9774d56d682e54900000000000000000"},
                      KeyCase{"NonAsciiBecomesQuestionMarks", "ab\u00e9\u4e2dcd",
                              "ab??c000000000000000000000000000"}),
    [](const auto& info) { return info.param.name; });

class UserEncryptionTest : public prefs_test::FixedDeviceTest {};

TEST_F(UserEncryptionTest, NumbersAreTheBase64OfTheirLittleEndianBytesEnciphered) {
    // Base64 of the 4 little-endian bytes, worked out by hand.
    EXPECT_EQ(UserEncryption::EncryptInt(1234), OpensslEncrypt(kKeyText, "0gQAAA=="));
    // -2 is the bytes FE FF FF FF.
    EXPECT_EQ(UserEncryption::EncryptInt(-2), OpensslEncrypt(kKeyText, "/v///w=="));
    EXPECT_EQ(UserEncryption::EncryptFloat(-0.5f), OpensslEncrypt(kKeyText, "AAAAvw=="));
    EXPECT_EQ(UserEncryption::EncryptFloat(1.0f), OpensslEncrypt(kKeyText, "AACAPw=="));

    // Deciphering starts from openssl's output, so an error made alike in both directions cannot
    // cancel out.
    EXPECT_EQ(UserEncryption::DecryptInt(OpensslEncrypt(kKeyText, "/v///w==")), -2);
    EXPECT_EQ(UserEncryption::DecryptFloat(OpensslEncrypt(kKeyText, "AAAAvw==")), -0.5f);
}

TEST_F(UserEncryptionTest, PadCharacterCanBeChangedToAnotherPrintableOne) {
    // A one-character identifier contributes nothing to the key, which makes the whole key text
    // pad characters.
    UseIdentifier("Z");
    UserEncryption::SetPadChar('#');
    EXPECT_EQ(UserEncryption::EncryptString("HIGH_SCORE"),
              OpensslEncrypt(std::string(32, '#'), "HIGH_SCORE"));

    prefs_test::LogCapture log;
    // A control character is refused with one error, and the previous '#' stays in force for the
    // key as well.
    UserEncryption::SetPadChar('\n');
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(UserEncryption::PadChar(), '#');
    EXPECT_EQ(UserEncryption::EncryptString("HIGH_SCORE"),
              OpensslEncrypt(std::string(32, '#'), "HIGH_SCORE"));
}

}  // namespace
