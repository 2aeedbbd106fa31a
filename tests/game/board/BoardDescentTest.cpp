/*
 * Drives a sandboxed board through frames and checks where its grid starts, how fast it moves and
 * which rows it spawns. Spawn tests advance time and read the cells back from dictionNode. Speed
 * tests put the bottom edge at a chosen height, then step a frame or call SetCurentSpeedEgg and
 * read mSpeedRun, where a negative y moves the grid down. The result depends on the edge's place
 * relative to mLine_GameOver and mLine_GioiHan, and in the shooter tests also on mFirstShoot and
 * isReadyPlay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "BoardTestSupport.h"
#include "game/flow/CameraController.h"

namespace {

using boardtest::FullRows;

// Only occupied rows get an entry, so the size of the result counts rows that hold eggs, which can
// differ from board.ROWS.
std::map<int, std::set<int>> ColumnsByRow(const Board& board) {
    std::map<int, std::set<int>> rows;
    for (const auto& [cell, egg] : board.dictionNode) rows[cell.Y].insert(cell.X);
    return rows;
}

TEST(BoardSetUpTest, PlacesTheBoardAndTheLines) {
    BoardSandbox sandbox;
    const Board& board = sandbox.GetBoard();
    const float s = board.sizeBubble, h = board.sizeYBubble;
    EXPECT_NEAR(h, s * std::sqrt(3.0f), 1e-5);
    EXPECT_NEAR(board.Object().Position().x, s - CameraController::width, 1e-5);
    EXPECT_NEAR(board.Object().Position().y, CameraController::size + h, 1e-5);
    EXPECT_NEAR(board.mLine_GameOver->Position().y, 6 * h - CameraController::size, 1e-5);
    EXPECT_NEAR(board.mLine_GioiHan->Position().y, 15 * h - CameraController::size, 1e-5);
    EXPECT_EQ(board.mCombo, 0);
    EXPECT_EQ(board.COlOUMNS, board.defaultColoums);
}

// With end speed vmax and time T = 7, covering d0 needs a start speed of 2 * d0 / 7 - vmax and an
// acceleration of (vmax - start) / 7. The two expectations below are these formulas over a common
// denominator.
TEST(BoardSetUpTest, FastApproachTimeIsCappedAtSevenSeconds) {
    BoardSandbox sandbox;
    const Board& board = sandbox.GetBoard();
    const float y0 = board.Object().Position().y;
    const float yL = board.mLine_GioiHan->Position().y;
    const float vmax = board.mMaxSpeedRun.y;
    // The cap matters only if the uncapped time is at least seven seconds, so the test stops here
    // when the board's sizes no longer give that.
    ASSERT_GE(2 * (yL - y0 + 0.45f) / vmax, 7.0f);
    const float d0 = yL - (y0 - 0.45f);
    EXPECT_NEAR(board.mSpeedRunFirst, (2 * d0 - 7 * vmax) / 7, 1e-4);
    EXPECT_NEAR(board.mA_Fast, (2 * vmax * 7 - 2 * d0) / 49, 1e-4);
}

// The arguments are from, to, end speed and time. Going from 10 to 2 in 4 s with end speed -1
// gives v = 2 * (-8) / 4 + 1 = -3 and a = (-1 + 3) / 4 = 0.5, and -3 * 4 + 0.5 * 0.5 * 16 is -8
// again.
TEST(BoardKinematicsTest, StartSpeedAndAccelerationCoverTheDistance) {
    const float v = Board::calculatorV(10, 2, -1, 4);
    const float a = Board::calculatorA(10, 2, -1, 4);
    // Uniform change from v to the end speed over the time covers to - from.
    EXPECT_NEAR(v + a * 4, -1, 1e-5);
    EXPECT_NEAR(v * 4 + 0.5f * a * 16, 2 - 10, 1e-5);
}

TEST(BoardSpawnTest, TutorialMakesThreeRowsOfOneColour) {
    BoardSandbox sandbox({.mode = GameMode::Tutorial});
    const Board& board = sandbox.GetBoard();
    sandbox.Step(1200);
    EXPECT_EQ(board.ROWS, 3);
    std::vector<int> row2(12);
    for (int x = 0; x < 12; ++x) row2[x] = x;
    const auto rows = ColumnsByRow(board);
    EXPECT_EQ(rows.at(0), (std::set<int>{5, 6}));
    EXPECT_EQ(rows.at(1), (std::set<int>{4, 5, 6}));
    EXPECT_EQ(rows.at(2), std::set<int>(row2.begin(), row2.end()));
    for (const auto& [cell, egg] : board.dictionNode) {
        EXPECT_EQ(egg->id, board.dictionNode.at({5, 0})->id);
        // One cell, (5, 1), carries the special style; it still shares its colour with the rest,
        // which the line above checks.
        EXPECT_EQ(egg->EggStyle(), cell == Node(5, 1) ? EggStyle::Charater : EggStyle::None);
    }
}

TEST(BoardSpawnTest, RowsAlternateTwelveAndEleven) {
    BoardSandbox sandbox;
    const Board& board = sandbox.GetBoard();
    sandbox.Step(600);
    ASSERT_GE(board.ROWS, 3);
    const auto rows = ColumnsByRow(board);
    for (const auto& [y, columns] : rows) {
        EXPECT_EQ(columns.size(), y % 2 == 0 ? 12u : 11u) << "row " << y;
        // A shifted row starts one radius further right, so (3, 1) is expected at 7 radii and (3,
        // 2) at 6.
        const bool shifted = y % 2 != 0;
        for (int x : columns)
            EXPECT_NEAR(board.dictionNode.at({x, y})->Object().LocalPosition().x,
                        (2 * x + (shifted ? 1 : 0)) * board.sizeBubble, 1e-4);
    }
}

class TimeTrailRowsTest : public ::testing::TestWithParam<bool> {};

// ROWS ends at 15 in both cases, but after one renumbering just 14 rows hold eggs: the renumbering
// uses up one row of the count without a row being spawned for it.
TEST_P(TimeTrailRowsTest, StopsSpawningAtTheRowCount) {
    BoardSandbox sandbox({.mode = GameMode::TimeTrail, .level = 3});
    Board& board = sandbox.GetBoard();
    const bool renumberOnce = GetParam();
    sandbox.Step();
    if (renumberOnce) board.UpdateRowAllEgg();
    // Ten-frame steps of 0.1 s: the grid reaches the line in about 45 s.
    sandbox.Step(700, 0.1);
    EXPECT_EQ(board.ROWS, 15);
    EXPECT_EQ(ColumnsByRow(board).size(), renumberOnce ? 14u : 15u);
    EXPECT_NEAR(boardtest::BottomEdge(board), board.mLine_GameOver->Position().y, 0.1f + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Renumbering, TimeTrailRowsTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "RowsRenumberedOnce" : "RowsNeverRenumbered";
});

// The landed egg and the two laid ones share colour 2, so all three break and nothing is left. The
// single step afterwards must already bring a full row of twelve.
TEST(BoardSpawnTest, EndlessRefillsAnEmptyBoardInTheSameFrame) {
    BoardSandbox sandbox;
    Board& board = sandbox.GetBoard();
    sandbox.Lay({{{4, 1}, 2}, {{5, 1}, 2}}, false, 2);
    const LandingReport report =
        sandbox.LandAgainstEgg({4, 1}, boardtest::Rim(board, {4, 1}, 180), 2);
    ASSERT_EQ(report.broken.size(), 3u);
    ASSERT_TRUE(board.dictionNode.empty());
    sandbox.Step();
    EXPECT_EQ(board.dictionNode.size(), static_cast<size_t>(12));
}

// Member order matters: board refers into sandbox, and yG and yL are read from board, so each must
// be declared after the one it uses.
class BoardSpeedTest : public ::testing::Test {
  protected:
    BoardSandbox sandbox{{.shooter = true}};
    Board& board = sandbox.GetBoard();
    float yG = board.mLine_GameOver->Position().y;
    float yL = board.mLine_GioiHan->Position().y;

    void SetUp() override { sandbox.Lay(FullRows(0, 3)); }
};

// mFirstShoot is left unset here, and that alone holds the grid still although isReadyPlay is
// true.
TEST_F(BoardSpeedTest, WaitsAboveTheLineForTheFirstShot) {
    boardtest::PlaceBottomEdge(board, (yG + yL) / 2);
    board.isReadyPlay = true;
    sandbox.Step();
    EXPECT_EQ(board.mSpeedRun.y, 0);
}

TEST_F(BoardSpeedTest, SlowApproachNeverDropsBelowAHundredthPerSecond) {
    sandbox.Shooter()->mFirstShoot = true;
    board.isReadyPlay = true;
    for (const float above : {3.0f, 0.5f, 1e-3f, 1e-6f}) {
        boardtest::PlaceBottomEdge(board, yG + above);
        board.SetCurentSpeedEgg();
        // Speeds are negative, so std::min picks the faster one. The square root shrinks to zero
        // at the line and the -0.01 keeps the grid moving; it takes over once 2 * mA_Slow *
        // distance falls below 0.0001. The distance is measured from the real edge because adding
        // 1e-6 to a float can be rounded.
        const float expected =
            std::min(-std::sqrt(-2 * board.mA_Slow * (yG - boardtest::BottomEdge(board))), -0.01f);
        EXPECT_LE(board.mSpeedRun.y, -0.01f) << above;
        EXPECT_NEAR(board.mSpeedRun.y, expected, 1e-5) << above;
    }
}

// The call that sets isReadyPlay also leaves the grid at full speed.
TEST_F(BoardSpeedTest, FirstShotBelowTheLimitLineMakesTheBoardReady) {
    sandbox.Shooter()->mFirstShoot = true;
    boardtest::PlaceBottomEdge(board, (yG + yL) / 2);
    board.SetCurentSpeedEgg();
    EXPECT_TRUE(board.isReadyPlay);
    EXPECT_EQ(board.mSpeedRun, board.mMaxSpeedRun);
}

TEST_F(BoardSpeedTest, StopsAtTheGameOverLine) {
    sandbox.Shooter()->mFirstShoot = true;
    board.isReadyPlay = true;
    boardtest::PlaceBottomEdge(board, yG - 0.01f);
    board.SetCurentSpeedEgg();
    EXPECT_EQ(board.mSpeedRun.y, 0);
}

TEST_F(BoardSpeedTest, PushRaisesTheGridByThePushDistanceThenResumes) {
    boardtest::PlaceBottomEdge(board, (yG + yL) / 2);
    board.isReadyPlay = true;
    const float before = boardtest::BottomEdge(board);
    board.StartSequence(board.PushMatrixEgg());
    // The push time is rounded up to whole frames at 60 per second, with two frames of slack: 0.5
    // s would give 30 + 2 = 32.
    const int frames = static_cast<int>(std::ceil(board.mTimePushMatrixEggs * 60)) + 2;
    sandbox.Step(frames);
    EXPECT_FALSE(board.isPushMap);
    EXPECT_NEAR(boardtest::BottomEdge(board) - before, board.mS_Push, 0.05f * board.mS_Push);
    sandbox.Step();
    EXPECT_EQ(board.mSpeedRun.y, 0);  // waiting for the first shot again
}

TEST(BoardTimeTrailSpeedTest, HoldsWithinABandAroundTheLine) {
    BoardSandbox sandbox({.mode = GameMode::TimeTrail});
    Board& board = sandbox.GetBoard();
    boardtest::FakeItems items;
    sandbox.Lay(FullRows(0, 2));
    const float yG = board.mLine_GameOver->Position().y;
    struct Case {
        float edge;
        float speed;
        bool clock;
    };
    // Far above the line the grid descends, near it it stands still, and far below it climbs at
    // the same rate. The clock starts in the last two cases.
    for (const Case c : {Case{yG + 1, board.mDefaultSpeedRun.y, false}, Case{yG + 0.05f, 0, true},
                         Case{yG - 1, -board.mDefaultSpeedRun.y, true}}) {
        // Cleared for each case, or a start from an earlier case would still show.
        items.startCount = false;
        boardtest::PlaceBottomEdge(board, c.edge);
        board.SetCurentSpeedEgg();
        EXPECT_FLOAT_EQ(board.mSpeedRun.y, c.speed) << c.edge - yG;
        EXPECT_EQ(items.startCount, c.clock) << c.edge - yG;
    }
}

}  // namespace
