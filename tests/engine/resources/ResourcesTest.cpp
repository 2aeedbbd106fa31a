/*
 * Loads a JSON data asset through a reader function and compares both the returned value and the
 * log with what the test laid out in a scratch asset folder. A failed load gives 0 and one log
 * line, tagged Resources when the file itself is unusable and Owner when the reader throws. The
 * table covers the kinds of failure, and two further tests pin the size limit and the caching.
 * LoadSample uses one fixed asset name, so the file must be in place before it is called.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/resources/DataAssetTestSupport.h"
#include "engine/testing/Harness.h"

namespace {

using nlohmann::json;

// The sample asset's reader: a count that must be present, a number and not negative.
int ParseCount(const json& data) {
    // Both steps throw on bad input: at() when the key is absent, get<int>() when the value is a
    // string such as "three".
    const int count = data.at("count").get<int>();
    if (count < 0) throw std::out_of_range("negative count");
    return count;
}

int LoadSample() {
    return engine::Resources::LoadDataAsset<int>("Sample", "Owner", "no count", ParseCount);
}

enum class Laid { File, Nothing, Folder, OversizedFile };

struct LoadCase {
    const char* name;
    Laid laid;
    const char* text;
    int loaded;
    const char* logged;  // nullptr: nothing is logged
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class DataAssetLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DataAssetLoadTest, GivesWhatTheReaderMadeOrNothingAndSaysWhy) {
    const LoadCase& c = GetParam();
    data_test::ScratchDataAssets assets;
    switch (c.laid) {
        case Laid::File:
            assets.Write("Sample", c.text);
            break;
        case Laid::Nothing:
            break;
        case Laid::Folder:
            std::filesystem::create_directory(assets.PathOf("Sample"));
            break;
        case Laid::OversizedFile: {
            // Valid JSON, one byte over the limit.
            const std::string text = c.text;
            // Leading spaces are legal JSON whitespace, so size is the only ground for refusal.
            // The sample text has 12 bytes, so a limit of 4194304 takes 4194293 spaces to reach
            // 4194305.
            const std::size_t padding = engine::Resources::kMaxDataAssetBytes + 1 - text.size();
            assets.Write("Sample", std::string(padding, ' ') + text);
            break;
        }
    }
    // Capture starts after the files are laid out, so only what the load itself logs is counted.
    engine::testing::LogCapture log;
    EXPECT_EQ(LoadSample(), c.loaded);
    // One line at most, whatever went wrong.
    ASSERT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << ::testing::PrintToString(log.Lines());
    if (c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines().front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Assets, DataAssetLoadTest,
    ::testing::Values(
        LoadCase{"Read", Laid::File, R"({"count": 3})", 3, nullptr},
        LoadCase{"Missing", Laid::Nothing, "", 0, "[Resources] Missing data asset Sample"},
        LoadCase{"Folder", Laid::Folder, "", 0,
                 "[Resources] Data asset Sample is not a regular file"},
        LoadCase{"TooLarge", Laid::OversizedFile, R"({"count": 3})", 0,
                 "[Resources] Data asset Sample is larger than 4194304 bytes"},
        LoadCase{"Empty", Laid::File, "", 0, "[Resources] Data asset Sample is not valid JSON"},
        LoadCase{"NotJson", Laid::File, R"({"count": )", 0,
                 "[Resources] Data asset Sample is not valid JSON"},
        LoadCase{"FieldOfTheWrongType", Laid::File, R"({"count": "three"})", 0,
                 "[Owner] Data asset Sample is malformed, no count: "},
        LoadCase{"FieldMissing", Laid::File, R"({"total": 3})", 0,
                 "[Owner] Data asset Sample is malformed, no count: "},
        LoadCase{"ValueTheReaderRejects", Laid::File, R"({"count": -1})", 0,
                 "[Owner] Data asset Sample is malformed, no count: negative count"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(DataAssetSizeTest, AnAssetAtTheSizeLimitIsRead) {
    data_test::ScratchDataAssets assets;
    const std::string text = R"({"count": 3})";
    // Padding plus text come to exactly the limit, which makes the limit inclusive.
    assets.Write("Sample",
                 std::string(engine::Resources::kMaxDataAssetBytes - text.size(), ' ') + text);
    EXPECT_EQ(LoadSample(), 3);
}

TEST(DataAssetCacheTest, AnAssetIsReadOnceUntilTheCacheIsCleared) {
    data_test::ScratchDataAssets assets;
    assets.Write("Sample", R"({"count": 3})");
    EXPECT_EQ(LoadSample(), 3);
    // The file now says 4, but the next load still gives 3 from the cache; the new value shows
    // only after the clear.
    assets.Write("Sample", R"({"count": 4})");
    EXPECT_EQ(LoadSample(), 3);
    engine::Resources::ClearDataCache();
    EXPECT_EQ(LoadSample(), 4);
}

}  // namespace
