/*
 * Lays eggs at chosen cells and checks the board's queries on them: bounds of the occupied rows
 * and columns, the last column of a row, the direct neighbours of a cell and the area within two
 * steps. A cell's neighbours depend on whether its row is shifted half an egg to the right, so
 * those queries run for both kinds of row. The edge cases are an empty table, an empty row and
 * cells at the border.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "BoardTestSupport.h"

namespace {

using boardtest::FullRows;

class BoardGridTest : public ::testing::Test {
  protected:
    BoardSandbox sandbox;
    Board& board = sandbox.GetBoard();
};

TEST_F(BoardGridTest, BoundsOfASingleRow) {
    sandbox.Lay({{{3, 5}}, {{7, 5}}});
    EXPECT_EQ(board.GetMaxRow(), 5);
    EXPECT_EQ(board.GetMaxCol(), 7);
    EXPECT_EQ(board.GetRowMin().Y, 5);
}

// nodeMin is read without a call to GetRowMin, so it must be current by the time the maxima have
// been asked for.
TEST_F(BoardGridTest, LowestRowAndTopRowAcrossRows) {
    sandbox.Lay({{{3, 5}}, {{9, 8}}, {{2, 8}}, {{6, 2}}});
    EXPECT_EQ(board.GetMaxRow(), 8);
    EXPECT_EQ(board.GetMaxCol(), 9);
    EXPECT_EQ(board.nodeMin, (Node{6, 2}));
}

// The maxima fall back to 0, which a board with just cell (0, 0) would give too, while GetRowMin
// still returns the cell from before. Callers must check for an empty table themselves.
TEST_F(BoardGridTest, EmptyTableKeepsTheLastLowestCell) {
    sandbox.Lay({{{4, 3}}});
    sandbox.Lay({});
    EXPECT_EQ(board.GetMaxRow(), 0);
    EXPECT_EQ(board.GetMaxCol(), 0);
    EXPECT_EQ(board.GetRowMin(), (Node{4, 3}));
}

TEST_F(BoardGridTest, LastColumnOfARow) {
    sandbox.Lay({{{0, 2}}, {{4, 3}}, {{11, 3}}});
    EXPECT_EQ(board.GetNodeMaxColByRow(3), (Node{11, 3}));
    EXPECT_EQ(board.GetNodeMaxColByRow(2), (Node{0, 2}));
    // An empty row gives column 0 too; the caller finds it absent.
    EXPECT_EQ(board.GetNodeMaxColByRow(7), (Node{0, 7}));
    EXPECT_EQ(board.EggAt(board.GetNodeMaxColByRow(7)), nullptr);
}

struct NeighbourCase {
    bool shifted;
    std::vector<Node> expected;

    const char* Name() const { return shifted ? "ShiftedRow" : "UnshiftedRow"; }
    friend void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << c.Name(); }
};

class BoardNeighbourTest : public ::testing::TestWithParam<NeighbourCase> {};

// The shift comes from the flag given to each cell, not from the row number: row 6 is even and yet
// shifted in one case. Its column 4 then sits at 9 radii, between columns 4 and 5 of the next rows
// at 8 and 10; unshifted it sits at 8, between 3 and 4. The order is by column, then row.
TEST_P(BoardNeighbourTest, SixNeighboursInEnumerationOrder) {
    BoardSandbox sandbox;
    std::vector<SandboxCell> cells;
    for (int y = 5; y <= 7; ++y)
        for (int x = 2; x <= 6; ++x)
            cells.push_back({{x, y}, 1, EggStyle::None, (y == 6) == GetParam().shifted});
    sandbox.Lay(cells);
    EXPECT_EQ(sandbox.GetBoard().GetListEggAroundShooter({4, 6}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Parities, BoardNeighbourTest,
    ::testing::Values(NeighbourCase{true, {{3, 6}, {4, 5}, {4, 7}, {5, 5}, {5, 6}, {5, 7}}},
                      NeighbourCase{false, {{3, 5}, {3, 6}, {3, 7}, {4, 5}, {4, 7}, {5, 6}}}),
    [](const auto& info) { return std::string(info.param.Name()); });

TEST_F(BoardGridTest, OnlyPresentCellsAreNeighbours) {
    sandbox.Lay({{{4, 6}}, {{5, 6}}, {{4, 7}}});
    EXPECT_EQ(board.GetListEggAroundShooter({4, 6}), (std::vector<Node>{{4, 7}, {5, 6}}));
}

class BoardHexagonTest : public ::testing::TestWithParam<Node> {};

// A full area is the centre, 6 cells one step away and 12 two steps away. Neighbours are 2 radii
// apart, and two paths can reach the same cell, which must still be listed once.
TEST_P(BoardHexagonTest, NineteenCellsOnAFullBoard) {
    BoardSandbox sandbox;
    sandbox.Lay(FullRows(0, 9));
    const Node centre = GetParam();
    const std::vector<Node> area = sandbox.GetBoard().GetHexagon(centre);
    ASSERT_EQ(area.size(), 19u);
    EXPECT_EQ(area.front(), centre);
    // Every listed cell is within two hexagonal steps: its centre at most 4 radii away.
    const Board& board = sandbox.GetBoard();
    const engine::Vec2 c = board.EggAt(centre)->Object().LocalPosition();
    for (const Node& n : area)
        EXPECT_LE((board.EggAt(n)->Object().LocalPosition() - c).Length(),
                  4 * board.sizeBubble + 1e-3)
            << n.X << "," << n.Y;
    std::unordered_set<Node> distinct(area.begin(), area.end());
    EXPECT_EQ(distinct.size(), area.size());
}

INSTANTIATE_TEST_SUITE_P(Parities, BoardHexagonTest, ::testing::Values(Node{5, 4}, Node{5, 5}),
                         [](const auto& info) {
                             return "Column" + std::to_string(info.param.X) + "Row" +
                                    std::to_string(info.param.Y);
                         });

TEST_F(BoardGridTest, HexagonAtTheEdgeListsOnlyPresentCells) {
    sandbox.Lay(FullRows(0, 9));
    // Row 0, column 0: the centre, two to its right and the cells of rows 1 and 2 that exist.
    const std::vector<Node> area = board.GetHexagon({0, 0});
    // Three cells from row 0 (columns 0 to 2), two from row 1 and two from row 2 (columns 0 and 1
    // in each).
    EXPECT_EQ(area.size(), 7u);
    for (const Node& n : area) EXPECT_NE(board.EggAt(n), nullptr);
}

}  // namespace
