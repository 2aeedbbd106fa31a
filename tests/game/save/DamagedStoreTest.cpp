// A real enciphered store of 37 records, damaged as disks and programs damage files: every record
// the damage did not touch must be in the store the next start opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/save/SaveTestSupport.h"
#include "game/save/SecurePlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

constexpr int kRecords = 37;

std::string RecordKey(int i) {
    return "RECORD_" + std::to_string(i);
}

// Runs from -500 for record 0 to 35824 for record 36 and is different for each. None is -1, so the
// default that RecordsAfterDamage passes cannot pass for a kept value.
int32_t RecordValue(int i) {
    return i * 1009 - 500;
}

// Where each record's entry lies in the file's text.
struct Span {
    // Half open: begin is the entry's first byte, end is one past its last.
    size_t begin = 0;
    size_t end = 0;
    bool Holds(size_t at) const { return at >= begin && at < end; }
};

class DamagedStoreTest : public prefs_test::FixedDeviceTest {
  protected:
    void SetUp() override {
        // Comes first because it fixes the device identifier that the cipher's key is made from;
        // the records must be written and read under the same one.
        FixedDeviceTest::SetUp();
        engine::Prefs().SetTextCheck(&SecurePlayerPrefs::IsReadableEntry);
        engine::Prefs().Open(folder_.Path());
        for (int i = 0; i < kRecords; ++i) SecurePlayerPrefs::SetInt(RecordKey(i), RecordValue(i));
        // Takes the store off the folder before its two files are copied, so they are no longer
        // being written to.
        engine::Prefs().OpenInMemory();
        live_ = ReadFile(File());
        previous_ = ReadFile(Previous());
        // SpanOf searches live_, so this has to follow the reading of the file.
        for (int i = 0; i < kRecords; ++i) spans_.push_back(SpanOf(i));
        engine::SetLogConsole(false);
    }
    void TearDown() override {
        engine::SetLogConsole(true);
        // The check belongs to the shared store and would otherwise stay in force for later tests.
        engine::Prefs().SetTextCheck({});
        FixedDeviceTest::TearDown();
    }

    fs::path File() const { return folder_.Path() / engine::PreferenceStore::kFileName; }
    fs::path Previous() const {
        return folder_.Path() / engine::PreferenceStore::kPreviousFileName;
    }

    Span SpanOf(int record) const {
        // The span runs from the key's opening quote through the first closing brace after it. A
        // key that is not found fails the test and gives a span that holds no byte.
        const size_t begin = live_.find('"' + SecurePlayerPrefs::StoreKey(RecordKey(record)));
        EXPECT_NE(begin, std::string::npos);
        return {begin, live_.find('}', begin) + 1};
    }

    // Puts `damaged` in place of the live file, opens the store as a start would, then opens
    // it again as the next start: the records that this one reads.
    std::vector<int> RecordsAfterDamage(const std::string& damaged) {
        // Each round starts from the same two files; anything the last round's openings wrote
        // would otherwise affect this one.
        for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove(entry.path());
        WriteFile(File(), damaged);
        WriteFile(Previous(), previous_);
        engine::Prefs().Open(folder_.Path());
        // The first opening may mend the records in memory only; the second shows that what was
        // mended also reached the disk.
        engine::Prefs().Open(folder_.Path());
        // A record that reads back with a wrong value counts as missing too.
        std::vector<int> missing;
        for (int i = 0; i < kRecords; ++i)
            if (SecurePlayerPrefs::GetInt(RecordKey(i), -1) != RecordValue(i)) missing.push_back(i);
        engine::Prefs().OpenInMemory();
        return missing;
    }

    // Records the previous generation lacks: the last one set.
    std::vector<int> OnlyInLive() const { return {kRecords - 1}; }

    // Kept in memory because the flipped byte test rewrites both files once for every byte of the
    // store.
    prefs_test::TempFolder folder_{prefs_test::MemoryBackedTemp()};
    std::string live_;
    std::string previous_;
    std::vector<Span> spans_;
};

class FlippedByteTest : public DamagedStoreTest,
                        public ::testing::WithParamInterface<unsigned char> {};

// The only records a damage may cost are those whose own bytes it hit and that the previous
// generation does not hold.
TEST_P(FlippedByteTest, AByteFlippedAnywhereCostsAtMostTheRecordItHit) {
    const int last = OnlyInLive().front();
    for (size_t at = 0; at < live_.size(); ++at) {
        std::string damaged = live_;
        // 0x80 turns a plain character into a byte outside ASCII, while 0x01 can leave believable
        // text: '1' becomes '0'.
        damaged[at] = static_cast<char>(static_cast<unsigned char>(damaged[at]) ^ GetParam());
        const std::vector<int> missing = RecordsAfterDamage(damaged);
        // Only record 36 has no copy in the previous generation. A byte hit in record 5 must cost
        // nothing, as its value can be taken from there.
        if (spans_[last].Holds(at)) {
            EXPECT_THAT(missing, ::testing::IsSubsetOf(OnlyInLive())) << "byte " << at;
        } else {
            EXPECT_THAT(missing, ::testing::IsEmpty())
                << "byte " << at << " cost records it did not hit";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, FlippedByteTest, ::testing::Values(0x80, 0x01),
                         [](const auto& info) {
                             return info.param == 0x80 ? std::string("HighBit")
                                                       : std::string("LowBit");
                         });

struct Damage {
    // apply gets the whole live text and returns what takes its place; the previous generation is
    // left whole.
    const char* name;
    std::function<std::string(const std::string&)> apply;

    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class StoreDamageTest : public DamagedStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreDamageTest, EveryRecordComesBackFromTheFileOrItsPreviousGeneration) {
    const std::vector<int> missing = RecordsAfterDamage(GetParam().apply(live_));
    // These damages can hit many entries at once, so the last record may be lost wherever the
    // damage fell, but no other.
    EXPECT_THAT(missing, ::testing::IsSubsetOf(OnlyInLive()));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, StoreDamageTest,
    ::testing::Values(
        Damage{"TruncatedToHalf", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        Damage{"TruncatedToNothing", [](const std::string&) { return std::string(); }},
        Damage{"TrailingGarbage", [](const std::string& s) { return s + "\x01garbage{\"x"; }},
        Damage{"Nul", [](const std::string& s) { return s.substr(0, 200) + '\0' + s.substr(200); }},
        Damage{"LoneSurrogate",
               [](const std::string& s) {
                   // Puts the escape just inside the first quoted text that begins with 1. It
                   // names a high surrogate with no low one after it, so the quotes and braces
                   // stay balanced but the text is not valid Unicode.
                   const size_t value = s.find("\"1");
                   return s.substr(0, value + 1) + "\\ud800" + s.substr(value + 1);
               }},
        Damage{"OverTheSizeLimit",
               [](const std::string& s) {
                   // Trailing spaces leave the JSON itself valid, so size alone is what is wrong
                   // with this file.
                   return s + std::string(engine::PreferenceStore::kMaxFileBytes, ' ');
               }},
        Damage{"ZeroedBlock",
               [](const std::string& s) {
                   std::string zeroed = s;
                   // Clears bytes 1000 to 1511, 512 in all, across whatever entries lie there. The
                   // store's text must be at least 1512 bytes long.
                   std::fill(zeroed.begin() + 1000, zeroed.begin() + 1512, '\0');
                   return zeroed;
               }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
