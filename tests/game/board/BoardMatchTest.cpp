/*
 * Lands shots on small hand-laid boards and checks which eggs break, which fall, what the landing
 * scores and how the grid looks afterwards. A test lays a list of cells, lands a shot at a point
 * on an egg's rim or at the top wall, then compares the returned report with the board's own
 * state. The board must be laid first, because the touch point is worked out from an egg already
 * on it. Row numbers grow upwards, so the highest laid row is the one the others hang from.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace {

using boardtest::FullRows;
using boardtest::Keys;
using boardtest::Paint;
using boardtest::Remove;
using boardtest::Rim;
using Cells = std::vector<Node>;

// Top row 2 full of colour 1; row 1 (shifted) holds colour-2 eggs at `pair` and colour 1 at
// columns 0..2 and 7..10, so a shot from the left of (4, 1) lands in (3, 1).
std::vector<SandboxCell> PairBoard(std::initializer_list<Node> pair,
                                   EggStyle style = EggStyle::None) {
    std::vector<SandboxCell> cells = FullRows(2, 2);
    for (int x : {0, 1, 2, 7, 8, 9, 10}) cells.push_back({{x, 1}, 1});
    // The style reaches only (5, 1), so it has no effect on a pair without that cell. The shot and
    // (4, 1) stay plain, which leaves (5, 1) to decide whether the group reaches three.
    for (const Node& n : pair) cells.push_back({n, 2, n == Node{5, 1} ? style : EggStyle::None});
    return cells;
}

class BoardMatchTest : public ::testing::Test {
  protected:
    BoardSandbox sandbox;
    // Refers into the sandbox, so `sandbox` must stay declared above it. GoogleTest builds a new
    // fixture for each test, so no eggs or combo carry over.
    Board& board = sandbox.GetBoard();

    LandingReport ShootLeftOf(Node touched, int id, EggStyle style = EggStyle::None) {
        return sandbox.LandAgainstEgg(touched, Rim(board, touched, 180), id, style);
    }
};

TEST_F(BoardMatchTest, ThreeOfAColourBreak) {
    sandbox.Lay(PairBoard({{4, 1}, {5, 1}}));
    const LandingReport r = ShootLeftOf({4, 1}, 2);
    EXPECT_EQ(r.cell, (Node{3, 1}));
    // The shot itself counts as broken, and the list is compared in order, not as a set.
    EXPECT_EQ(r.broken, (Cells{{3, 1}, {4, 1}, {5, 1}}));
    EXPECT_TRUE(r.fallen.empty());
    EXPECT_EQ(r.points, 10);
    EXPECT_EQ(board.EggAt({3, 1}), nullptr);
}

TEST_F(BoardMatchTest, TwoOfAColourStay) {
    sandbox.Lay(PairBoard({{4, 1}}));
    const LandingReport r = ShootLeftOf({4, 1}, 2);
    EXPECT_TRUE(r.broken.empty());
    EXPECT_EQ(r.points, 0);
    ASSERT_NE(board.EggAt({3, 1}), nullptr);
    EXPECT_EQ(board.EggAt({3, 1})->id, 2);
    EXPECT_TRUE(board.EggAt({3, 1})->isRow_Alternate);
    EXPECT_EQ(r.combo, 0);
}

TEST_F(BoardMatchTest, ACharacterEggNeverJoinsItsColour) {
    sandbox.Lay(PairBoard({{4, 1}, {5, 1}}, EggStyle::Charater));
    EXPECT_TRUE(ShootLeftOf({4, 1}, 2).broken.empty());
}

TEST_F(BoardMatchTest, AnItemEggJoinsByItsColour) {
    sandbox.Lay(PairBoard({{4, 1}, {5, 1}}, EggStyle::Item_Sight));
    EXPECT_EQ(ShootLeftOf({4, 1}, 2).broken.size(), 3u);
}

TEST_F(BoardMatchTest, ABombBreaksEverythingWithinTwoSteps) {
    std::vector<SandboxCell> cells = FullRows(0, 6, 1);
    // Row 3 is shifted, so (6, 2) touches the landing cell (5, 3) and must break despite its
    // different colour. (2, 3) lies three steps away, outside the blast.
    Paint(cells, {{2, 3}, {6, 2}}, 4);
    Remove(cells, {{5, 3}});
    sandbox.Lay(cells);
    const LandingReport r =
        sandbox.LandAgainstEgg({4, 3}, Rim(board, {4, 3}, 0), 3, EggStyle::Item_Bom);
    EXPECT_EQ(r.cell, (Node{5, 3}));
    // The bomb's own cell, the 6 around it and the 12 in the next ring: 1 + 6 + 12 = 19. Points
    // count whole threes, so 19 / 3 = 6 gives 60.
    EXPECT_EQ(r.broken.size(), 19u);
    EXPECT_TRUE(r.fallen.empty());
    // Group points for 19, plus the bomb's own 200.
    EXPECT_EQ(r.points, 60 + 200);
}

TEST_F(BoardMatchTest, LandingBelowRowZeroRenumbersEveryRow) {
    sandbox.Lay(FullRows(0, 1, 1), false, 2);
    // Column 0 has no cell to its left, so the shot settles under row 0. The new row takes number
    // 0 and the old rows 0 and 1 become 1 and 2.
    const LandingReport r = ShootLeftOf({0, 0}, 2);
    EXPECT_TRUE(r.renumbered);
    EXPECT_EQ(r.cell, (Node{0, 0}));
    EXPECT_EQ(board.ROWS, 3);
    EXPECT_TRUE(board.isUpdateMap);
    EXPECT_EQ(board.GetMaxRow(), 2);
    const Egg* landed = board.EggAt({0, 0});
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->id, 2);
    // With isUpdateMap true the parity rule turns over: rows 0 and 2 are shifted and row 1 is not.
    EXPECT_TRUE(landed->isRow_Alternate);
    EXPECT_NEAR(landed->Object().LocalPosition().x, board.sizeBubble, 1e-5);
    EXPECT_NEAR(landed->Object().LocalPosition().y, -board.sizeYBubble, 1e-5);
    // The rows kept their shift while their numbers changed parity.
    EXPECT_FALSE(board.EggAt({0, 1})->isRow_Alternate);
    EXPECT_TRUE(board.EggAt({0, 2})->isRow_Alternate);
    EXPECT_EQ(board.EggAt({0, 1})->gridPosition, (Node{0, 1}));
}

// Top row 2 full; a colour-2 pair in row 1 with a colour-3 chain (5, 0), (6, 0) hanging below.
std::vector<SandboxCell> ChainBoard(bool secondLink) {
    std::vector<SandboxCell> cells = FullRows(2, 2);
    cells.push_back({{4, 1}, 2});
    cells.push_back({{5, 1}, 2});
    cells.push_back({{5, 0}, 3});
    cells.push_back({{6, 0}, 3});
    // (6, 0) touches (5, 1) and (6, 1) in the row above. With (6, 1) present it still hangs from
    // the top row once the pair breaks, and (5, 0) holds on through (6, 0).
    if (secondLink) cells.push_back({{6, 1}, 1});
    return cells;
}

TEST_F(BoardMatchTest, AChainHangingFromTheBreakingGroupFalls) {
    sandbox.Lay(ChainBoard(false));
    const LandingReport r = ShootLeftOf({4, 1}, 2);
    EXPECT_EQ(r.broken, (Cells{{3, 1}, {4, 1}, {5, 1}}));
    EXPECT_EQ(r.fallen, (Cells{{5, 0}, {6, 0}}));
    EXPECT_EQ(r.points, 10);  // (3 + 2) / 3 = 1
    // 12 in the top row, 4 below and the shot make 17; 3 break and 2 fall, which leaves the 12 of
    // row 2.
    EXPECT_EQ(Keys(board).size(), 12u);
}

TEST_F(BoardMatchTest, AChainWithASecondLinkStays) {
    sandbox.Lay(ChainBoard(true));
    const LandingReport r = ShootLeftOf({4, 1}, 2);
    EXPECT_EQ(r.broken.size(), 3u);
    EXPECT_TRUE(r.fallen.empty());
    EXPECT_NE(board.EggAt({5, 0}), nullptr);
}

TEST_F(BoardMatchTest, BreakingTheWholeTopRowDropsEverything) {
    std::vector<SandboxCell> cells{{{4, 2}, 2}, {{5, 2}, 2}, {{4, 1}, 1}, {{3, 1}, 1}, {{3, 0}, 4}};
    sandbox.Lay(cells);
    const LandingReport r = ShootLeftOf({4, 2}, 2);
    EXPECT_EQ(r.broken, (Cells{{3, 2}, {4, 2}, {5, 2}}));
    EXPECT_EQ(r.fallen, (Cells{{3, 0}, {3, 1}, {4, 1}}));
    EXPECT_TRUE(board.dictionNode.empty());
    // Fallen eggs count towards the threes as well: (3 + 3) / 3 = 2, so 20.
    EXPECT_EQ(r.points, 20);
}

TEST_F(BoardMatchTest, EggsThatLeaveTheGridHaveNoCell) {
    sandbox.Lay(ChainBoard(false));
    // The pointers are taken before the shot, since these eggs can no longer be looked up by cell
    // once they have left.
    std::vector<Egg*> leaving{board.EggAt({4, 1}), board.EggAt({5, 1}), board.EggAt({5, 0}),
                              board.EggAt({6, 0})};
    const LandingReport r = ShootLeftOf({4, 1}, 2);
    ASSERT_EQ(r.broken.size(), 3u);
    ASSERT_EQ(r.fallen.size(), 2u);
    for (const Egg* egg : leaving) EXPECT_EQ(egg->gridPosition, Node::NoCell());
    for (const auto& [cell, egg] : board.dictionNode) EXPECT_EQ(egg->gridPosition, cell);
}

TEST_F(BoardMatchTest, FallenEggsFallUnderGravity) {
    sandbox.Lay(ChainBoard(false));
    Egg* hanging = board.EggAt({5, 0});
    ShootLeftOf({4, 1}, 2);
    EXPECT_TRUE(hanging->isFallDown);
    // Read after the landing but before the first step, so the drop measured is the fall alone.
    const float y = hanging->Object().Position().y;
    sandbox.Step(60);
    EXPECT_LT(hanging->Object().Position().y, y);
    EXPECT_TRUE(hanging->Object().ActiveSelf());
    // Watched frame by frame: once back in the pool, the egg may be handed out again for a new
    // row.
    bool backInThePool = false;
    for (int frame = 0; frame < 600 && !backInThePool; ++frame) {
        sandbox.Step();
        backInThePool = !hanging->Object().ActiveInHierarchy();
    }
    EXPECT_TRUE(backInThePool);
}

TEST(BoardWallTopTest, TimeTrailTakesTheShotIntoTheTopRow) {
    BoardSandbox sandbox({.mode = GameMode::TimeTrail});
    Board& board = sandbox.GetBoard();
    std::vector<SandboxCell> cells = FullRows(0, 2);
    Remove(cells, {{6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}});
    sandbox.Lay(cells);
    const engine::Vec2 last = board.EggAt({5, 2})->Object().LocalPosition();
    // Cell centres in a row are 2 * sizeBubble apart, so a touch 2.5 to the right of column 5 is
    // nearer to column 6 (at 2) than to column 7 (at 4).
    const LandingReport r =
        sandbox.TouchWallTop(last + engine::Vec2{2.5f * board.sizeBubble, board.sizeBubble}, 3);
    EXPECT_EQ(r.cell, (Node{6, 2}));
    const Egg* landed = board.EggAt({6, 2});
    ASSERT_NE(landed, nullptr);
    EXPECT_NEAR(landed->Object().LocalPosition().x, last.x + 2 * board.sizeBubble, 1e-5);
    EXPECT_FLOAT_EQ(landed->Object().LocalPosition().y, last.y);
    EXPECT_EQ(landed->isRow_Alternate, board.EggAt({0, 2})->isRow_Alternate);
    // Row 0 still reaches column 11, so a result of 6 shows that the top row is what is measured.
    EXPECT_EQ(board.GetMaxCol(), 6);
}

TEST(BoardWallTopTest, EndlessLosesTheShot) {
    BoardSandbox sandbox;
    sandbox.Lay(FullRows(0, 2));
    const size_t before = sandbox.GetBoard().dictionNode.size();
    const LandingReport r = sandbox.TouchWallTop({3, 5}, 3);
    EXPECT_EQ(r.cell, Node::NoCell());
    EXPECT_EQ(r.points, 0);
    EXPECT_EQ(sandbox.GetBoard().dictionNode.size(), before);
}

}  // namespace
