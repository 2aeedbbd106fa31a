#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/resources/DataAssetTestSupport.h"
#include "engine/testing/Harness.h"

namespace {

using nlohmann::json;

// The sample asset's reader: a count that must be present, a number and not negative.
int ParseCount(const json& data) {
    const int count = data.at("count").get<int>();
    if (count < 0) throw std::out_of_range("negative count");
    return count;
}

struct LoadCase {
    const char* name;
    std::optional<std::string> text;  // none: no file at all
    int loaded;
    const char* logged;  // nullptr: nothing is logged
};

class DataAssetLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DataAssetLoadTest, GivesWhatTheReaderMadeOrNothingAndSaysWhy) {
    const LoadCase& c = GetParam();
    data_test::ScratchDataAssets assets;
    if (c.text) assets.Write("Sample", *c.text);
    engine::testing::LogCapture log;
    EXPECT_EQ(engine::Resources::LoadDataAsset<int>("Sample", "Owner", "no count", ParseCount),
              c.loaded);
    // One line at most, whatever went wrong.
    ASSERT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << ::testing::PrintToString(log.Lines());
    if (c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines().front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Assets, DataAssetLoadTest,
    ::testing::Values(LoadCase{"Read", R"({"count": 3})", 3, nullptr},
                      LoadCase{"Missing", std::nullopt, 0, "[Resources] Missing data asset Sample"},
                      LoadCase{"NotJson", R"({"count": )", 0,
                               "[Resources] Data asset Sample is not valid JSON"},
                      LoadCase{"FieldOfTheWrongType", R"({"count": "three"})", 0,
                               "[Owner] Data asset Sample is malformed, no count: "},
                      LoadCase{"FieldMissing", R"({"total": 3})", 0,
                               "[Owner] Data asset Sample is malformed, no count: "},
                      LoadCase{"ValueTheReaderRejects", R"({"count": -1})", 0,
                               "[Owner] Data asset Sample is malformed, no count: negative count"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(DataAssetCacheTest, AnAssetIsReadOnceUntilTheCacheIsCleared) {
    data_test::ScratchDataAssets assets;
    assets.Write("Sample", R"({"count": 3})");
    EXPECT_EQ(engine::Resources::LoadDataAsset<int>("Sample", "Owner", "no count", ParseCount), 3);
    assets.Write("Sample", R"({"count": 4})");
    EXPECT_EQ(engine::Resources::LoadDataAsset<int>("Sample", "Owner", "no count", ParseCount), 3);
    engine::Resources::ClearDataCache();
    EXPECT_EQ(engine::Resources::LoadDataAsset<int>("Sample", "Owner", "no count", ParseCount), 4);
}

}  // namespace
