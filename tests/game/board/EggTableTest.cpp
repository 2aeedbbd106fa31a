/*
 * Checks a table that maps grid cells to egg pointers and walks them row by row. The first tests
 * fix the rules one at a time: order, row bounds, renumbering, column limits, replacement. The
 * last one applies the same random changes to the table and to an ordered map and compares the two
 * after puts and removals. Eggs are plain addresses that are compared and not read, so no board or
 * scene is set up.
 */
#include "game/board/EggTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The table only stores and hands back egg addresses, so distinct addresses stand in for eggs.
std::array<std::max_align_t, 64> eggStorage;
// The index wraps at 64, so step 64 of the random test stores the same address as step 0. The
// pointers must not be dereferenced: no Egg lives there.
Egg* FakeEgg(size_t i) {
    return reinterpret_cast<Egg*>(&eggStorage[i % eggStorage.size()]);
}

// Row first, then column, the order in which the table walks: {11, 3} comes before {0, 40}. With
// the map's keys sorted this way the two walks can be compared element by element.
struct RowMajor {
    bool operator()(Node a, Node b) const { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; }
};
using Model = std::map<Node, Egg*, RowMajor>;

std::vector<std::pair<Node, Egg*>> Walk(const EggTable& table) {
    return {table.begin(), table.end()};
}

std::vector<std::pair<Node, Egg*>> Walk(const Model& model) {
    return {model.begin(), model.end()};
}

TEST(EggTableTest, WalksRowsFromTheLowestUpAndEachRowFromTheLeft) {
    EggTable table;
    // Rows far above and below the first ones, so the storage has to move both ways.
    const std::vector<Node> cells{{5, 40}, {0, 40}, {11, 3}, {2, 90}, {7, 3}, {4, 1}, {1, 40}};
    for (size_t i = 0; i < cells.size(); ++i)
        ASSERT_TRUE(table.insert_or_assign(cells[i], FakeEgg(i)));
    // FakeEgg(i) belongs to cells[i], so the list reads 5, 4, 2, 1, 6, 0, 3: {4, 1} was put in
    // sixth and comes out first.
    const std::vector<std::pair<Node, Egg*>> expected{
        {{4, 1}, FakeEgg(5)},  {{7, 3}, FakeEgg(4)},  {{11, 3}, FakeEgg(2)}, {{0, 40}, FakeEgg(1)},
        {{1, 40}, FakeEgg(6)}, {{5, 40}, FakeEgg(0)}, {{2, 90}, FakeEgg(3)}};
    EXPECT_EQ(Walk(table), expected);
    EXPECT_EQ(table.size(), cells.size());
    EXPECT_EQ(table.LowestRow(), 1);
    EXPECT_EQ(table.HighestRow(), 90);
    EXPECT_EQ(table.LastColumnOf(40), 5);
    EXPECT_EQ(table.LastColumnOf(41), -1);
}

TEST(EggTableTest, RemovingTheLastEggOfAnEndRowMovesTheBoundsToTheNextOccupiedRow) {
    EggTable table;
    for (Node cell : {Node{3, 2}, Node{6, 2}, Node{1, 5}, Node{9, 8}})
        table.insert_or_assign(cell, FakeEgg(0));
    EXPECT_EQ(table.erase({3, 2}), 1u);
    EXPECT_EQ(table.LowestRow(), 2) << "row 2 still holds (6, 2)";
    table.erase({6, 2});
    EXPECT_EQ(table.LowestRow(), 5);
    table.erase({9, 8});
    EXPECT_EQ(table.HighestRow(), 5);
    // Removing from an empty cell reports 0 and leaves the count alone: four puts less three
    // removals make 1.
    EXPECT_EQ(table.erase({9, 8}), 0u);
    EXPECT_EQ(table.size(), 1u);
    table.erase({1, 5});
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.begin(), table.end());
}

TEST(EggTableTest, RaisingTheRowsMovesEveryKeyUpOne) {
    EggTable table;
    table.insert_or_assign({0, 0}, FakeEgg(1));
    table.insert_or_assign({11, 4}, FakeEgg(2));
    table.RaiseRows();
    EXPECT_FALSE(table.contains({0, 0}));
    EXPECT_EQ(table.EggAt({0, 1}), FakeEgg(1));
    EXPECT_EQ(table.EggAt({11, 5}), FakeEgg(2));
    EXPECT_EQ(table.LowestRow(), 1);
    EXPECT_EQ(table.HighestRow(), 5);
    // Row 0 is free again and takes an egg below the others.
    table.insert_or_assign({3, 0}, FakeEgg(3));
    EXPECT_EQ(Walk(table).front(), (std::pair<Node, Egg*>{{3, 0}, FakeEgg(3)}));
}

TEST(EggTableTest, OnlyColumnsZeroToElevenHoldEggs) {
    EggTable table;
    EXPECT_FALSE(table.insert_or_assign({12, 0}, FakeEgg(1)));
    EXPECT_FALSE(table.insert_or_assign({-1, 0}, FakeEgg(1)));
    EXPECT_TRUE(table.empty());
    table.insert_or_assign({11, 0}, FakeEgg(1));
    // A neighbour search steps past both edges and below row 0.
    for (Node outside : {Node{12, 0}, Node{-1, 0}, Node{11, -1}, Node{0, 1000000}})
        EXPECT_EQ(table.EggAt(outside), nullptr) << outside.X << ", " << outside.Y;
    // Column 10 is a valid cell with no egg: at throws there, while EggAt answers null.
    EXPECT_THROW(table.at({10, 0}), std::out_of_range);
    EXPECT_EQ(table.at({11, 0}), FakeEgg(1));
}

TEST(EggTableTest, ReplacingAnEggKeepsTheCountAndANullEggEmptiesTheCell) {
    EggTable table;
    table.insert_or_assign({2, 2}, FakeEgg(1));
    table.insert_or_assign({2, 2}, FakeEgg(2));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.EggAt({2, 2}), FakeEgg(2));
    table.insert_or_assign({2, 2}, nullptr);
    EXPECT_TRUE(table.empty());
}

// Random puts, removals, renumberings and clears against an ordered map: the window of rows
// slides and grows without losing or misplacing an egg.
TEST(EggTableTest, AgreesWithAnOrderedMapOverRandomChanges) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        EggTable table;
        Model model;
        int top = 0;  // rows drift upwards, as spawned rows do
        for (int step = 0; step < 4000; ++step) {
            const int op = std::uniform_int_distribution<int>(0, 99)(rng);
            // Of the values 0 to 99, 0 and 1 raise the rows, 2 clears, 3 to 59 put an egg and 60
            // to 99 remove one. Raises and clears skip the checks below, which the next put or
            // removal makes up for.
            if (op < 2) {
                table.RaiseRows();
                Model raised;
                for (auto [cell, egg] : model) raised[{cell.X, cell.Y + 1}] = egg;
                model = std::move(raised);
                ++top;
                continue;
            }
            if (op < 3) {
                table.clear();
                model.clear();
                continue;
            }
            if (op < 8) ++top;
            // Rows come from the 31 up to top: 20 to 50 for top 50, 0 to 5 for top 5, since max
            // keeps them from going negative.
            const Node cell{std::uniform_int_distribution<int>(0, 11)(rng),
                            std::uniform_int_distribution<int>(std::max(0, top - 30), top)(rng)};
            if (op < 60) {
                table.insert_or_assign(cell, FakeEgg(step));
                model[cell] = FakeEgg(step);
            } else {
                EXPECT_EQ(table.erase(cell), model.erase(cell));
            }
            ASSERT_EQ(table.size(), model.size());
            if (model.empty()) continue;
            ASSERT_EQ(table.LowestRow(), model.begin()->first.Y);
            ASSERT_EQ(table.HighestRow(), model.rbegin()->first.Y);
            // contains comes first because model[cell] would add a null entry for a missing cell
            // and upset the later size checks.
            ASSERT_EQ(table.EggAt(cell), model.contains(cell) ? model[cell] : nullptr);
        }
        EXPECT_EQ(Walk(table), Walk(model));
    }
}

}  // namespace
