// The automatic player plays the real program and reports what the game counted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/scenes/RunProgram.h"

namespace {

TEST(AutoPlayerRunTest, PlaysAndBreaksAndDropsEggs) {
    const program_test::DataDir data("bot");
    const program_test::Run run = program_test::RunEggsling(
        "--headless --frames 4000 --bot --seed 3 --ads always " + data.Option());
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report.at("frames").get<int>(), 4000);
    EXPECT_GT(report.at("shots").get<int>(), 20);
    EXPECT_GT(report.at("eggsBroken").get<int>(), 0);
    EXPECT_GT(report.at("eggsFallen").get<int>(), 0);
    EXPECT_GT(report.at("score").get<int>(), 0);
    EXPECT_GE(report.at("highestCombo").get<int>(), 1);
    EXPECT_GT(report.at("logicMsMedian").get<double>(), 0);
    EXPECT_GE(report.at("logicMsP99").get<double>(), report.at("logicMsMedian").get<double>());
    // One line and nothing else on the standard output.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
}

TEST(AutoPlayerRunTest, ALongGameReachesEveryItemThePteranodonAndThePieces) {
    const program_test::DataDir data("bot-long");
    // No rewarded video is ever ready, so no game is revived: the games end as a player's who
    // never watches one, and ten minutes meet every item.
    const program_test::Run run = program_test::RunEggsling(
        "--headless --frames 36000 --bot --seed 5 --ads never " + data.Option());
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    const nlohmann::json& items = report.at("itemsTaken");
    for (const char* style : {"Item_Mul_Points_X2", "Item_Mul_Points_X3", "Item_Mul_Points_X4",
                              "Item_Sight", "Item_Push", "Item_Bom"})
        EXPECT_GT(items.at(style).get<int>(), 0) << style;
    EXPECT_EQ(items.size(), 6u);
    for (const char* count : {"bombs", "pteranodonsShotDown", "coloursAdded", "piecesWon"})
        EXPECT_GT(report.at(count).get<int>(), 0) << count;
    // A bomb egg is taken only after the combo has handed it out.
    EXPECT_LE(items.at("Item_Bom").get<int>(), report.at("bombs").get<int>());
}

TEST(AutoPlayerRunTest, SameSeedPlaysTheSameGame) {
    const program_test::DataDir data("bot-seed");
    const auto counts = [&] {
        const nlohmann::json report = nlohmann::json::parse(
            program_test::RunEggsling("--headless --frames 1500 --bot --seed 11 --ads always " +
                                      data.Option())
                .out);
        return std::tuple{report.at("shots").get<int>(), report.at("eggsBroken").get<int>(),
                          report.at("score").get<int>()};
    };
    EXPECT_EQ(counts(), counts());
}

}  // namespace
