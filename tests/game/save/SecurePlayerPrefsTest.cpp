/*
 * Pins down how typed settings are enciphered into the preference store and what comes back when
 * an entry is missing, damaged or written on another device. A set call turns the name into a
 * store key, "ENC-" plus its encipherment, and stores a one-digit type tag followed by the
 * enciphered payload; a get call finds the same store key and undoes this. Both depend on the
 * device identifier, so the tests run under a fixed one and look at the raw entries through
 * engine::Prefs() as well as through the typed calls.
 */
#include "game/save/SecurePlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

#include "game/save/SaveTestSupport.h"

namespace {

using prefs_test::OpensslEncrypt;
using ::testing::HasSubstr;

class SecurePlayerPrefsTest : public prefs_test::FixedDeviceTest {
  protected:
    // Returns the raw entry, tag and cipher text included, so a test can tell whether a read has
    // altered it.
    static std::string Stored(const std::string& key) {
        return engine::Prefs().GetString(SecurePlayerPrefs::StoreKey(key));
    }
};

// Expected entries come from OpensslEncrypt rather than from the code under test, so a changed
// format is noticed even when set and get still agree with each other. Numbers are enciphered as
// the base64 text of their four bytes, low byte first: 1234 is 0x4D2, so its bytes are D2 04 00
// 00. Ints and bools share tag 1, floats use 0, and strings use 2 with their text enciphered
// directly.
TEST_F(SecurePlayerPrefsTest, EntriesMatchAnIndependentEncipherment) {
    const std::string storeKey = "ENC-" + OpensslEncrypt(kKeyText, "HIGH_SCORE");
    const struct {
        std::function<void()> set;
        std::string value;
    } cases[] = {
        {[] { SecurePlayerPrefs::SetInt("HIGH_SCORE", 1234); },
         "1" + OpensslEncrypt(kKeyText, "0gQAAA==")},
        {[] { SecurePlayerPrefs::SetBool("HIGH_SCORE", true); },
         "1" + OpensslEncrypt(kKeyText, "AQAAAA==")},
        {[] { SecurePlayerPrefs::SetFloat("HIGH_SCORE", -0.5f); },
         "0" + OpensslEncrypt(kKeyText, "AAAAvw==")},
        {[] { SecurePlayerPrefs::SetString("HIGH_SCORE", "Trứng"); },
         "2" + OpensslEncrypt(kKeyText, "Trứng")},
    };
    for (const auto& entry : cases) {
        entry.set();
        // The cases share one name, so the store must hold exactly one key after each. That needs
        // a name to encipher to the same text every time and the type to stay out of the key.
        EXPECT_EQ(engine::Prefs().Keys(), std::vector<std::string>{storeKey});
        EXPECT_EQ(engine::Prefs().GetString(storeKey), entry.value);
    }
}

TEST_F(SecurePlayerPrefsTest, MissingKeysGiveTheDefaultUntilWritten) {
    EXPECT_EQ(SecurePlayerPrefs::GetInt("LAST_OPEN", 7), 7);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(SecurePlayerPrefs::GetString("name", "none"), "none");
    EXPECT_TRUE(SecurePlayerPrefs::GetBool("POLICY", true));
    // Asking for a missing key must not create an entry for it.
    EXPECT_TRUE(engine::Prefs().Keys().empty());

    // A stored 0 or empty string is a value, not an absence, so the defaults 7 and "none" must no
    // longer come back.
    SecurePlayerPrefs::SetInt("LAST_OPEN", 0);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("LAST_OPEN", 7), 0);
    SecurePlayerPrefs::SetString("name", "");
    EXPECT_EQ(SecurePlayerPrefs::GetString("name", "none"), "");
}

TEST_F(SecurePlayerPrefsTest, BoolsAreTheIntsOneAndZero) {
    SecurePlayerPrefs::SetBool("RATE_APP", true);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("RATE_APP", 5), 1);
    SecurePlayerPrefs::SetBool("RATE_APP", false);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("RATE_APP", 5), 0);
    // Only 1 reads as true. A stored 2 gives false, not the default, although the default passed
    // here is true.
    SecurePlayerPrefs::SetInt("RATE_APP", 2);
    EXPECT_FALSE(SecurePlayerPrefs::GetBool("RATE_APP", true));
    SecurePlayerPrefs::SetInt("RATE_APP", 1);
    EXPECT_TRUE(SecurePlayerPrefs::GetBool("RATE_APP", false));
}

TEST_F(SecurePlayerPrefsTest, SettingAKeyAgainOverwritesItsOneEntry) {
    SecurePlayerPrefs::SetInt("HIGH_SCORE", 10);
    SecurePlayerPrefs::SetInt("COUNT_PLAY", 3);
    SecurePlayerPrefs::SetInt("HIGH_SCORE", 25);
    EXPECT_EQ(engine::Prefs().Keys().size(), 2u);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("HIGH_SCORE"), 25);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("COUNT_PLAY"), 3);
}

TEST_F(SecurePlayerPrefsTest, ExtremeAndNegativeNumbersRoundTripBitForBit) {
    for (const int32_t value :
         {-1, 0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        // The default 9 is none of the values tried, so a lost entry cannot pass for a round trip.
        SecurePlayerPrefs::SetInt("n", value);
        EXPECT_EQ(SecurePlayerPrefs::GetInt("n", 9), value);
    }
    for (const float value :
         {-0.5f, -0.0f, -std::numeric_limits<float>::max(),
          -std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        SecurePlayerPrefs::SetFloat("f", value);
        // Bits are compared because float equality would mislead here: NaN differs from itself,
        // and -0.0f equals 0.0f.
        EXPECT_EQ(std::bit_cast<uint32_t>(SecurePlayerPrefs::GetFloat("f", 9.0f)),
                  std::bit_cast<uint32_t>(value))
            << value;
    }
}

TEST_F(SecurePlayerPrefsTest, TypeTagIsIgnoredSoTheSameBitsAreRead) {
    // 0x3F800000 is the bit pattern of 1.0f, so a float read of this int entry must reinterpret
    // the four bytes and not convert the number.
    SecurePlayerPrefs::SetInt("bits", 0x3F800000);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("bits"), 1.0f);
    SecurePlayerPrefs::SetFloat("bits", -2.0f);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("bits"), std::bit_cast<int32_t>(-2.0f));
    // A string read stops after deciphering, so a number comes back as the base64 text of its
    // bytes, here 00 00 00 C0 for -2.0f.
    EXPECT_EQ(SecurePlayerPrefs::GetString("bits"), "AAAAwA==");
}

TEST_F(SecurePlayerPrefsTest, RecordsOfAnotherDeviceReadAsDefaults) {
    SecurePlayerPrefs::SetInt("HIGH_SCORE", 500);
    const std::vector<std::string> copied = engine::Prefs().Keys();
    const std::string copiedValue = engine::Prefs().GetString(copied.at(0));

    UseIdentifier("another-device-id");
    // The old entry is put in the store under the new identifier. Its key was enciphered for the
    // first device, so the lookup for HIGH_SCORE builds a different store key and falls back to
    // -1.
    engine::Prefs().SetString(copied[0], copiedValue);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("HIGH_SCORE", -1), -1);
}

struct GarbageCase {
    const char* name;
    // The stored value, given the encipherment of this device.
    std::function<std::string()> stored;
    // True when the value deciphers properly and only the number inside is malformed; a string
    // read then has text to return instead of the default.
    bool stringDecodes;

    friend void PrintTo(const GarbageCase& c, std::ostream* os) { *os << c.name; }
};

class SecurePlayerPrefsGarbageTest : public SecurePlayerPrefsTest,
                                     public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(SecurePlayerPrefsGarbageTest, GivesTheDefaultWithOneErrorAndWritesNothing) {
    // Parameters are created before any fixture is set up, so the entry is produced by a callback
    // that runs only now, with the test's device in place.
    const std::string stored = GetParam().stored();
    engine::Prefs().SetString(SecurePlayerPrefs::StoreKey("k"), stored);

    prefs_test::LogCapture log;
    // A screen reads its records every frame: the damage is reported once, not at every read.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(SecurePlayerPrefs::GetInt("k", 42), 42);
        EXPECT_EQ(SecurePlayerPrefs::GetFloat("k", 4.5f), 4.5f);
        EXPECT_TRUE(SecurePlayerPrefs::GetBool("k", true));
        if (!GetParam().stringDecodes) {
            EXPECT_EQ(SecurePlayerPrefs::GetString("k", "fallback"), "fallback");
        }
    }
    // At least nine reads through three types have failed by now, yet one error is expected:
    // reporting is per record, not per read or per type.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("[SecurePlayerPrefs]"));
    EXPECT_THAT(log.Errors()[0], HasSubstr("k"));
    EXPECT_EQ(engine::Prefs().Keys().size(), 1u);
    // The damaged entry must stay as it was, neither repaired nor removed by the reads.
    EXPECT_EQ(Stored("k"), stored);

    // Another damaged record has its own line.
    engine::Prefs().SetString(SecurePlayerPrefs::StoreKey("other"), stored);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("other", 42), 42);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("other", 42), 42);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_THAT(log.Errors()[1], HasSubstr("other"));
}

// The cases fail at successive stages of a read. First the outer base64 is bad, such as six
// characters after the tag where a multiple of four is needed. Then come the tag alone, three
// decoded bytes that fill no cipher block, and a foreign cipher key. The last two decipher, but
// their payload is not base64 or holds three bytes where a number needs four.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, SecurePlayerPrefsGarbageTest,
    ::testing::Values(
        GarbageCase{"NotBase64", [] { return "1!!!!????"; }, false},
        GarbageCase{"LengthNotFour", [] { return "1QUJDRA"; }, false},
        GarbageCase{"PaddingInTheMiddle", [] { return "1QQ==QUJD"; }, false},
        GarbageCase{"TagOnly", [] { return "1"; }, false},
        GarbageCase{"NotWholeCipherBlocks", [] { return "1QUJD"; }, false},
        GarbageCase{"WrongCipherKey",
                    [] { return "1" + OpensslEncrypt(std::string(32, 'k'), "AQAAAA=="); }, false},
        GarbageCase{"PayloadNotBase64",
                    [] { return "1" + UserEncryption::EncryptString("not base64"); }, true},
        GarbageCase{"PayloadTooShort", [] { return "1" + UserEncryption::EncryptString("AQID"); },
                    true}),
    [](const auto& info) { return info.param.name; });

TEST_F(SecurePlayerPrefsTest, OnlyTheIdThatWroteTheRecordsReadsTheirKeys) {
    SecurePlayerPrefs::SetInt("HIGH_SCORE", 5);
    SecurePlayerPrefs::SetString("LINK", "https://example.org");
    engine::Prefs().SetInt("timeshowfull", 90);
    const std::vector<std::string> keys = engine::Prefs().Keys();

    // Three keys are stored, but the plain "timeshowfull" is not enciphered and so is not counted.
    EXPECT_EQ(SecurePlayerPrefs::KeysReadableWith(kIdentifier, keys), 2u);
    EXPECT_EQ(SecurePlayerPrefs::KeysReadableWith("0011223344556677", keys), 0u);
    for (const std::string& key : keys)
        EXPECT_TRUE(SecurePlayerPrefs::IsReadableEntry(key, engine::Prefs().GetString(key))) << key;
}

TEST_F(SecurePlayerPrefsTest, AnEntryOfOursReadsOnlyWhenKeyAndValueDecipherUnderItsTag) {
    SecurePlayerPrefs::SetInt("HIGH_SCORE", 5);
    const std::string key = SecurePlayerPrefs::StoreKey("HIGH_SCORE");
    const std::string value = engine::Prefs().GetString(key);
    EXPECT_TRUE(SecurePlayerPrefs::IsReadableEntry(key, value));
    // A key without the "ENC-" prefix counts as readable whatever its value, since there is
    // nothing to decipher.
    EXPECT_TRUE(SecurePlayerPrefs::IsReadableEntry("plain", "anything"));

    // Swaps the character at index 5, inside the cipher text, for one that base64 does not have,
    // keeping tag and length intact.
    const std::string notBase64 = value.substr(0, 5) + "*" + value.substr(6);
    const std::string text = "2" + UserEncryption::EncryptString("ab");
    // In order: no tag, an unknown tag, broken base64, a string payload under the int tag, a key
    // whose deciphered name is not plain ASCII, and a key too short to decipher. The last two
    // carry a good value, so the key alone must fail them.
    for (const auto& [storeKey, stored] : std::vector<std::pair<std::string, std::string>>{
             {key, ""},
             {key, "7" + value.substr(1)},
             {key, notBase64},
             {key, "1" + text.substr(1)},
             {"ENC-" + UserEncryption::EncryptString("caf\xc3\xa9"), value},
             {"ENC-AAAA", value}})
        EXPECT_FALSE(SecurePlayerPrefs::IsReadableEntry(storeKey, stored)) << stored;
}

}  // namespace
