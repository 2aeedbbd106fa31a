/*
 * Checks how the achievement list is loaded and when a single achievement can be claimed. The
 * loading tests write a small JSON asset into a scratch folder, load it by name, then compare the
 * resulting list and the captured log; the first test reads the shipped asset instead. Failures
 * come in two grades: a malformed asset empties the whole list, while an entry without a counter
 * key is dropped alone and one with a bad reward stays but gives no piece. The last test writes
 * counters and flags to in-memory preferences just before each check that reads them.
 */
#include "game/collection/AchievementData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DataAssetTestSupport.h"
#include "engine/testing/Harness.h"
#include "game/collection/CharacterResource.h"
#include "game/save/PrefData.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

TEST(AchievementDataAssetTest, ShippedAssetHoldsWhatTheGameReliesOn) {
    const AchievementData& data = AchievementData::Instance();
    // Achievement rewards are pieces of character 6, so its piece count is the upper bound for the
    // loop below. The assertion stops the test before a null pointer is used.
    const Character* rewardCharacter = CharacterResource::Instance().GetCharacter(6);
    ASSERT_NE(rewardCharacter, nullptr);
    for (int id : {1, 2, 3, 4, 6, 9, 12}) EXPECT_NE(data.GetAchievement(id), nullptr) << id;

    // Sets drop duplicates, so a set as large as the list proves that nothing repeats. Two
    // achievements sharing one piece would leave the set one short.
    std::set<std::string> keys;
    std::set<int32_t> pieces;
    for (const AchievementInfor& achievement : data.achievementInfors) {
        keys.insert(achievement.PrefKey);
        pieces.insert(achievement.rewardPiece);
        EXPECT_FALSE(achievement.name.empty()) << achievement.Id;
        EXPECT_FALSE(achievement.name_VI.empty()) << achievement.Id;
        EXPECT_NE(achievement.name, achievement.name_VI) << achievement.Id;
        EXPECT_GT(achievement.neededValue, 0) << achievement.Id;
        // This has to stop the test, because the next checks read element 0.
        ASSERT_FALSE(achievement.lsReward.empty()) << achievement.Id;
        EXPECT_GE(achievement.lsReward[0].value, 0) << achievement.Id;
        // Piece indexes start at 0: for a character with 7 pieces, 0 to 6 pass and 7 fails.
        EXPECT_LT(achievement.lsReward[0].value, rewardCharacter->PieceCount()) << achievement.Id;
        // Loading copies the first reward's value into rewardPiece when it is in range; a
        // difference here means the reward was refused.
        EXPECT_EQ(achievement.rewardPiece, achievement.lsReward[0].value) << achievement.Id;
    }
    // Each counter is overwritten or raised on its own.
    EXPECT_EQ(keys.size(), data.achievementInfors.size());
    // Every claim pays a piece that no other claim gives.
    EXPECT_EQ(pieces.size(), data.achievementInfors.size());
}

TEST(AchievementDataTest, ReadsEveryFieldAndFindsTheFirstById) {
    data_test::ScratchDataAssets assets;
    assets.Write("Goals", R"({"achievementInfors": [
        {"name": "Break eggs", "name_VI": "Phá trứng", "Id": 4, "description": "d",
         "neededValue": 10, "PrefKey": "GOAL_A",
         "lsReward": [{"type": "Character", "value": 2}, {"type": "Coin", "value": 50}]},
        {"name": "Later", "name_VI": "Sau", "Id": 4, "description": "", "neededValue": 1,
         "PrefKey": "GOAL_B", "lsReward": [{"type": "None", "value": 0}]}
    ]})");
    const AchievementData data = AchievementData::Load("Goals");
    ASSERT_EQ(data.achievementInfors.size(), 2u);
    // Both entries carry Id 4. Comparing addresses rather than fields shows that the first match
    // wins and that the result points into the list, so it is valid only while data lives.
    const AchievementInfor* first = data.GetAchievement(4);
    ASSERT_EQ(first, &data.achievementInfors[0]);
    EXPECT_EQ(first->name, "Break eggs");
    EXPECT_EQ(first->name_VI, "Phá trứng");
    EXPECT_EQ(first->description, "d");
    EXPECT_EQ(first->neededValue, 10);
    EXPECT_EQ(first->PrefKey, "GOAL_A");
    ASSERT_EQ(first->lsReward.size(), 2u);
    EXPECT_EQ(first->lsReward[0].type, RewardType::Character);
    EXPECT_EQ(first->lsReward[0].value, 2);
    EXPECT_EQ(first->lsReward[1].type, RewardType::Coin);
    // None is accepted as a reward type of its own, whereas an unknown name such as Gem makes the
    // asset malformed in the next test.
    EXPECT_EQ(data.achievementInfors[1].lsReward[0].type, RewardType::None);
    EXPECT_EQ(data.GetAchievement(5), nullptr);
}

TEST(AchievementDataTest, BrokenAssetsGiveAnEmptyListAndSaySo) {
    const char* reward = R"("lsReward": [{"type": "Character", "value": 0}])";
    // The entry is left open after its counter key, so that a row can add its own reward list and
    // the closing brackets.
    const std::string entry = R"({"name": "n", "name_VI": "n", "Id": 1, "description": "",
                                  "neededValue": 1, "PrefKey": "K", )";
    // The rows fail at different depths: broken syntax, a wrong top-level name, no rewards, an
    // unknown reward type, and missing required fields. The resource reader reports the first; the
    // other four parse as JSON and are reported by AchievementData.
    const struct {
        std::string text;
        const char* logged;
    } cases[] = {
        {"{", "[Resources] Data asset Goals is not valid JSON"},
        {R"({"achievements": []})", "[AchievementData] Data asset Goals is malformed"},
        {R"({"achievementInfors": [)" + entry + R"("lsReward": []}]})",
         "[AchievementData] Data asset Goals is malformed"},
        {R"({"achievementInfors": [)" + entry + R"("lsReward": [{"type": "Gem", "value": 0}]}]})",
         "[AchievementData] Data asset Goals is malformed"},
        {R"({"achievementInfors": [{"name": "n", "Id": 1, "PrefKey": "K", )" + std::string(reward) +
             "}]}",
         "[AchievementData] Data asset Goals is malformed"},
    };
    // Folder, cache and log capture are renewed for each row. Otherwise a row could be answered by
    // the cached Goals of the row before, or pass on a log line that an earlier row wrote.
    for (const auto& c : cases) {
        data_test::ScratchDataAssets assets;
        assets.Write("Goals", c.text);
        engine::testing::LogCapture log;
        EXPECT_THAT(AchievementData::Load("Goals").achievementInfors, IsEmpty()) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    }
}

// Entry 1 has no PrefKey at all and entry 2 has an empty one; both are treated alike. Unlike a
// missing name_VI, this does not make the asset malformed, so entry 3 survives.
TEST(AchievementDataTest, AGoalWithoutACounterKeyIsLeftOutAndTold) {
    data_test::ScratchDataAssets assets;
    assets.Write("Goals", R"({"achievementInfors": [
        {"name": "a", "name_VI": "a", "Id": 1, "description": "", "neededValue": 1,
         "lsReward": [{"type": "Character", "value": 0}]},
        {"name": "b", "name_VI": "b", "Id": 2, "description": "", "neededValue": 1,
         "PrefKey": "", "lsReward": [{"type": "Character", "value": 1}]},
        {"name": "c", "name_VI": "c", "Id": 3, "description": "", "neededValue": 1,
         "PrefKey": "GOAL_C", "lsReward": [{"type": "Character", "value": 2}]}
    ]})");
    engine::testing::LogCapture log;
    // With six pieces the rewards 0, 1 and 2 are all in range, which leaves the key as the only
    // thing wrong.
    const AchievementData data = AchievementData::Load("Goals", 6);
    ASSERT_EQ(data.achievementInfors.size(), 1u);
    EXPECT_EQ(data.achievementInfors[0].Id, 3);
    EXPECT_TRUE(log.Contains("[AchievementData] Goals: achievement 1 has no counter key"));
    EXPECT_TRUE(log.Contains("[AchievementData] Goals: achievement 2 has no counter key"));
}

// One reward value against one piece count. A value from 0 to pieces - 1 is passed on unchanged;
// anything else becomes -1, meaning no piece, and is logged.
struct RewardCase {
    const char* name;
    int value;
    int pieces;  // of the achievement character
    int rewardPiece;
    bool told;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the bytes of the
// struct.
void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.name;
}

class AchievementReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(AchievementReward, NamesAPieceOfTheAchievementCharacterOrGivesNone) {
    const RewardCase& c = GetParam();
    data_test::ScratchDataAssets assets;
    assets.Write("Goals", R"({"achievementInfors": [{"name": "n", "name_VI": "m", "Id": 3,
        "description": "", "neededValue": 1, "PrefKey": "K",
        "lsReward": [{"type": "Character", "value": )" +
                              std::to_string(c.value) + "}]}]}");
    engine::testing::LogCapture log;
    const AchievementData data = AchievementData::Load("Goals", c.pieces);
    ASSERT_EQ(data.achievementInfors.size(), 1u) << "the achievement itself is kept";
    EXPECT_EQ(data.achievementInfors[0].rewardPiece, c.rewardPiece);
    // Comparing the search result with told checks both directions: a bad reward must be logged,
    // and a good one must not be.
    EXPECT_EQ(log.Contains("[AchievementData] Goals: achievement 3 rewards piece " +
                           std::to_string(c.value) + " of character 6, which has " +
                           std::to_string(c.pieces) + " pieces; claiming it gives no piece"),
              c.told);
}

// The first four rows sit on both sides of each end of the range 0 to 4. With a piece count of 0
// even piece 0 is out of range. Row names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AchievementReward,
                         ::testing::Values(RewardCase{"FirstPiece", 0, 5, 0, false},
                                           RewardCase{"LastPiece", 4, 5, 4, false},
                                           RewardCase{"OnePastTheLast", 5, 5, -1, true},
                                           RewardCase{"Negative", -1, 5, -1, true},
                                           RewardCase{"NoAchievementCharacter", 0, 0, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AchievementDataTest, ClaimReadsTheCounterAndTheFlagUnderItsKeys) {
    // A fresh in-memory store keeps the counters away from saved preferences; the same call at the
    // end drops them before the next test.
    engine::Prefs().OpenInMemory();
    AchievementInfor achievement{
        .name = "Revive", .Id = 6, .neededValue = 10, .PrefKey = "GOAL_REVIVES"};
    std::vector<std::string> infos;
    // The observer writes into infos by reference, so it must be removed before infos goes out of
    // scope. The EXPECT checks in between do not leave the function, so the removal is reached
    // even when one fails.
    const int observer =
        engine::AddLogObserver([&](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Info) infos.push_back(line);
        });
    // The goal needs 10: a counter of 9 is too low, while 12 shows that overshooting still counts.
    PrefData::SetInt("GOAL_REVIVES", 9);
    EXPECT_FALSE(achievement.CanClaim());
    PrefData::SetInt("GOAL_REVIVES", 12);
    EXPECT_TRUE(achievement.CanClaim());
    engine::RemoveLogObserver(observer);
    EXPECT_THAT(infos, Contains("name : Revive |  valuse Key : 12"));

    EXPECT_FALSE(achievement.HasClaim());
    // The claim flag is stored under the counter key followed by the Id, here GOAL_REVIVES and 6,
    // so it cannot collide with the counter itself.
    PrefData::SetOwen("GOAL_REVIVES6", 1);
    EXPECT_TRUE(achievement.HasClaim());
    engine::Prefs().OpenInMemory();
}

}  // namespace
