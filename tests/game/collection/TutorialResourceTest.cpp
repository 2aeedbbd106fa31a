// The tutorial data: the shipped asset holds what the popup starts, and bad data is told.
#include "game/collection/TutorialResource.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/DataAssetTestSupport.h"
#include "engine/testing/Harness.h"

namespace {

// Load() without an argument reads the shipped asset. The capture has to exist before Load() runs,
// or lines logged while loading would be missed.
TEST(TutorialResourceAssetTest, ShippedAssetHoldsWhatTheGameStarts) {
    engine::testing::LogCapture log;
    const TutorialResource resource = TutorialResource::Load();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    const Tutorial* guided = resource.Get(TutorialResource::kGuided);
    ASSERT_NE(guided, nullptr);
    // ASSERT stops the test here, because the lines below index into text and a short list would
    // be read past its end.
    ASSERT_GE(guided->text.size(), static_cast<size_t>(TutorialResource::kGuidedSteps));
    EXPECT_EQ(guided->text[TutorialResource::kPteranodonStep].id, 7);
    EXPECT_EQ(guided->text[3].id, 3) << "the step that starts the practice game";
    EXPECT_EQ(resource.Get(TutorialResource::kShopCharacter)->typeTutorial,
              TypeTutorial::Character);
    EXPECT_EQ(resource.Get(TutorialResource::kShopBackground)->typeTutorial,
              TypeTutorial::Background);
    const Tutorial* items = resource.Get(TutorialResource::kItems);
    ASSERT_EQ(items->typeTutorial, TypeTutorial::Item);
    ASSERT_EQ(items->text.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(items->text[static_cast<size_t>(k)].id, k);
    for (const Tutorial& tutorial : resource.tutorials)
        for (const TextTutorial& step : tutorial.text) {
            // Each failure message prints the other language's text, since the empty one could not
            // tell which step is at fault.
            EXPECT_FALSE(step.content.empty()) << step.content_EN;
            EXPECT_FALSE(step.content_EN.empty()) << step.content;
            EXPECT_NE(step.content, step.content_EN);
        }
}

struct BadCase {
    const char* name;
    std::string text;
    // Size of the list after loading: 0 when the asset is rejected as a whole, 6 when a fault is
    // only reported.
    size_t tutorials;  // kept
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

// Ids count up from 0 and the comma goes before every step but the first, so Steps(2) gives ids 0
// and 1 with one comma, and Steps(0) gives an empty string.
std::string Steps(int count) {
    std::string steps;
    for (int i = 0; i < count; ++i)
        steps += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                 R"(, "content": "vi", "content_EN": "en"})";
    return steps;
}

// Builds six tutorials of types 0, 0, 0, 1, 2, 3. Only the first takes its step count from the
// caller; the other five get three steps, so a complaint about tutorial 0 comes from guidedSteps
// alone.
std::string Tutorials(int guidedSteps) {
    std::string list = R"({"tutorials": [{"gameMode": 1, "typeTutorial": 0, "text": [)" +
                       Steps(guidedSteps) + "]}";
    for (int type : {0, 0, 1, 2, 3})
        list += R"(, {"gameMode": 1, "typeTutorial": )" + std::to_string(type) + R"(, "text": [)" +
                Steps(3) + "]}";
    return list + "]}";
}

class TutorialResourceBadData : public ::testing::TestWithParam<BadCase> {};

TEST_P(TutorialResourceBadData, IsToldAndGivesWhatCanBeUsed) {
    data_test::ScratchDataAssets assets;
    // The name written here must match the one given to Load() below, and it reappears in the
    // expected log lines.
    assets.Write("Steps", GetParam().text);
    engine::testing::LogCapture log;
    const TutorialResource resource = TutorialResource::Load("Steps");
    EXPECT_EQ(resource.tutorials.size(), GetParam().tutorials);
    EXPECT_TRUE(log.Contains(GetParam().logged));
}

// A guided tutorial that is too short is logged but the list stays whole, hence 6. An unknown type
// or a step without its texts empties the list, even though the JSON itself parses.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialResourceBadData,
    ::testing::Values(
        BadCase{"TooFewGuidedSteps", Tutorials(5), 6,
                "[TutorialResource] Steps: tutorial 0 has 5 steps, 9 expected"},
        BadCase{"NoTutorials", R"({"tutorials": []})", 0,
                "[TutorialResource] Steps: no tutorial 0"},
        BadCase{"NotJson", "{", 0, "[Resources] Data asset Steps is not valid JSON"},
        BadCase{"UnknownType", R"({"tutorials": [{"gameMode": 1, "typeTutorial": 9, "text": []}]})",
                0, "[TutorialResource] Data asset Steps is malformed"},
        BadCase{"StepWithoutText",
                R"({"tutorials": [{"gameMode": 1, "typeTutorial": 0, "text": [{"id": 1}]}]})", 0,
                "[TutorialResource] Data asset Steps is malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
