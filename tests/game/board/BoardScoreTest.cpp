/*
 * Checks the points, combo names, floating texts and egg counters that follow from a landing. Most
 * tests lay the same breakable board again before each shot, while score, combo and counters stay
 * on the board and build up from shot to shot. The results are read from the landing report, from
 * the board's fields and from the text objects in the scene. Separate cases cover TimeTrail, where
 * combos earn nothing, and shots that find no cell.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "BoardTestSupport.h"
#include "engine/ui/UiText.h"
#include "game/board/ScoreUI.h"

namespace {

using boardtest::FullRows;
using boardtest::Rim;

// A board where a colour-2 shot from the left of (4, 1) breaks three (see the match tests).
std::vector<SandboxCell> BreakableBoard(int pairId = 2) {
    std::vector<SandboxCell> cells = FullRows(2, 2);
    for (int x : {0, 1, 2, 7, 8, 9, 10}) cells.push_back({{x, 1}, 1});
    cells.push_back({{4, 1}, pairId});
    cells.push_back({{5, 1}, pairId});
    return cells;
}

class BoardScoreTest : public ::testing::Test {
  protected:
    // The shooter is needed by the test that reads the loaded and next eggs; the other tests here
    // only land shots made by the sandbox.
    BoardSandbox sandbox{{.shooter = true}};
    Board& board = sandbox.GetBoard();

    LandingReport Shot(bool breaks, int id = 2) {
        // Pair colour 5 keeps a non-breaking shot from matching, so `id` must not be 5 then. It
        // must not be 1 either, since the landing cell (3, 1) also touches colour-1 eggs.
        sandbox.Lay(BreakableBoard(breaks ? id : 5));
        return sandbox.LandAgainstEgg({4, 1}, Rim(board, {4, 1}, 180), id);
    }

    // The floating texts shown so far.
    std::vector<std::string> FloatingTexts() {
        std::vector<engine::UiText*> texts;
        // Floating texts share a parent with the score and the talk bubble, so those two are
        // filtered out by address. A text that has gone back to the pool is no longer found here.
        sandbox.ScoreText().Object().Parent()->GetComponentsInChildren(texts);
        std::vector<std::string> shown;
        for (const engine::UiText* t : texts)
            if (t != &sandbox.ScoreText() && t != &sandbox.TalkText()) shown.push_back(t->text);
        return shown;
    }
};

TEST_F(BoardScoreTest, ComboStepsEarnBonusesAndNames) {
    struct Step {
        int points;
        const char* text;
    };
    // From the fourth to the ninth break the bonus grows by 10 a shot: shot 4 earns 10 + 10 and
    // shot 9 earns 10 + 60. The tenth restarts the count at 1, so it earns no bonus. The eleventh
    // brings the count to 2, which has no name, so the tenth's text is still there.
    const Step steps[] = {{10, ""},
                          {10, ""},
                          {10, ""},
                          {20, "Combo!"},
                          {30, "SuperCombo!"},
                          {40, "CombrianCombo!"},
                          {50, "TriassicCombo!"},
                          {60, "JurassicCombo!"},
                          {70, "CretaceousCombo!"},
                          {10, "DynomiteCombo!"},
                          {10, "DynomiteCombo!"}};
    int total = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const LandingReport r = Shot(true);
        total += steps[i].points;
        EXPECT_EQ(r.points, steps[i].points) << "shot " << i + 1;
        EXPECT_EQ(sandbox.TalkText().text, steps[i].text) << "shot " << i + 1;
        EXPECT_EQ(r.score, total);
    }
    // The tenth counts a dynamite combo and a bomb, and the count goes on from 1.
    EXPECT_EQ(board.mCountDynomtieCombo, 1);
    EXPECT_EQ(board.mCountUseItemBoom, 1);
    EXPECT_EQ(board.mCombo, 2);
    EXPECT_EQ(sandbox.ScoreText().text, std::to_string(total));
    // The name is a bubble: up now, gone once its time has passed.
    EXPECT_TRUE(sandbox.TalkText().Object().ActiveInHierarchy());
    sandbox.Step(60);
    EXPECT_FALSE(sandbox.TalkText().Object().ActiveInHierarchy());
}

TEST_F(BoardScoreTest, ALandingThatBreaksNothingResetsTheCombo) {
    for (int i = 0; i < 4; ++i) Shot(true);
    // Without the reset the next break would be the fifth in a row and earn 30 instead of 10.
    EXPECT_EQ(Shot(false).combo, 0);
    const LandingReport r = Shot(true);
    EXPECT_EQ(r.combo, 1);
    EXPECT_EQ(r.points, 10);
}

TEST_F(BoardScoreTest, TheTenthBreakTurnsTheLoadedEggIntoABomb) {
    PlayerLoader& loader = *sandbox.Shooter()->mPlayerLoader;
    Egg* loaded = loader.EggShoot();
    Egg* next = loader.EggShootNext();
    ASSERT_TRUE(loaded && next);
    // Emptying the slingshot leaves the next egg as the one to change. Both pointers were read
    // beforehand, so the loaded egg can be put back later.
    loader.SetEggShoot(nullptr);
    for (int i = 0; i < 10; ++i) Shot(true);
    // With the slingshot empty the next egg gets it.
    EXPECT_EQ(next->EggStyle(), EggStyle::Item_Bom);
    loader.SetEggShoot(loaded);
    // Nine are enough this time, because the tenth break above already left the count at 1.
    for (int i = 0; i < 9; ++i) Shot(true);
    EXPECT_EQ(loaded->EggStyle(), EggStyle::Item_Bom);
    EXPECT_EQ(loaded->Object().Layer(), 13);
    EXPECT_EQ(loaded->Object().Tag(), "Item");
}

TEST_F(BoardScoreTest, MultiplierScalesPointsAndShowsOnTheText) {
    // FakeItems registers itself when constructed and unregisters when destroyed, so it must be
    // alive while the shot lands.
    boardtest::FakeItems items;
    items.coefficient = 3;
    const LandingReport r = Shot(true);
    EXPECT_EQ(r.points, 30);
    // The text shows the points before scaling and the factor beside them, while the report holds
    // the product, 10 * 3 = 30.
    EXPECT_EQ(FloatingTexts(), (std::vector<std::string>{"+ 10X3"}));
}

TEST_F(BoardScoreTest, FloatingTextRisesThenGoesBackToThePool) {
    Shot(true);
    ASSERT_EQ(FloatingTexts(), (std::vector<std::string>{"+ 10"}));
    sandbox.Step(100);
    EXPECT_TRUE(FloatingTexts().empty());
}

TEST_F(BoardScoreTest, VibratingEggsAndBombsAddTheirExtras) {
    sandbox.Lay(BreakableBoard());
    board.EggAt({5, 1})->VibrateEgg();
    const LandingReport r = sandbox.LandAgainstEgg({4, 1}, Rim(board, {4, 1}, 180), 2);
    const int extra = r.points - 10;
    // The vibrating egg may add one of three amounts, so the test accepts each of them. The extra
    // gets its own floating text beside the group's "+ 10".
    EXPECT_TRUE(extra == 50 || extra == 100 || extra == 150) << extra;
    EXPECT_EQ(FloatingTexts().size(), 2u);
}

TEST_F(BoardScoreTest, YellowAndOrangeBreaksAndRedDropsAreCounted) {
    Shot(true, 3);
    // The shot counts along with the pair it breaks, hence 3.
    EXPECT_EQ(board.MCountCollectYellowEggs(), 3);
    Shot(true, 2);
    EXPECT_EQ(board.MCountCollectOrangeEggs(), 3);
    // Two plain red eggs hang from the pair; a red character egg does not count.
    std::vector<SandboxCell> cells = BreakableBoard(2);
    // (5, 0) and (6, 0) both hang from (5, 1) alone once the pair goes, so both fall, but only the
    // plain egg at (5, 0) is counted.
    cells.push_back({{5, 0}, 1});
    cells.push_back({{6, 0}, 1, EggStyle::Charater});
    sandbox.Lay(cells);
    const LandingReport r = sandbox.LandAgainstEgg({4, 1}, Rim(board, {4, 1}, 180), 2);
    EXPECT_EQ(r.fallen.size(), 2u);
    EXPECT_EQ(board.MCountDropEggRedEggs(), 1);
}

TEST_F(BoardScoreTest, ScoreAndCountersStopAtTheLargestIntInsteadOfTurningNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    boardtest::FakeItems items;
    items.coefficient = 4;
    // The break is worth 10 * 4 = 40, which would pass the limit by 35. The three yellow eggs
    // would pass theirs by 2.
    board.mScore = kMax - 5;
    board.mCountCollectYellowEggs = kMax - 1;
    Shot(true, 3);
    EXPECT_EQ(board.Score(), kMax);
    EXPECT_EQ(sandbox.ScoreText().text, std::to_string(kMax));
    EXPECT_EQ(board.MCountCollectYellowEggs(), kMax);
    board.mCountDynomtieCombo = board.mCountUseItemBoom = kMax;
    // Puts the next break at ten, the one that adds to both counters just set to the limit.
    board.mCombo = 9;
    Shot(true);
    EXPECT_EQ(board.mCountDynomtieCombo, kMax);
    EXPECT_EQ(board.mCountUseItemBoom, kMax);
}

// A shot that finds no cell falls without ever joining the grid.
struct NoCellCase {
    const char* name;
    GameMode mode;
    bool wallTop;
};

// GoogleTest uses this to print the case when a test fails.
std::ostream& operator<<(std::ostream& out, const NoCellCase& c) {
    return out << c.name;
}

class ShotWithoutACellTest : public ::testing::TestWithParam<NoCellCase> {};

TEST_P(ShotWithoutACellTest, IsNotCountedAsADroppedEgg) {
    BoardSandbox sandbox({.mode = GetParam().mode, .shooter = true});
    Board& board = sandbox.GetBoard();
    sandbox.Lay(FullRows(0, 4));
    const engine::Vec2 overTheTopRow =
        board.EggAt({5, 4})->Object().LocalPosition() + engine::Vec2{0.1f, board.sizeBubble};
    // The shot is colour 1, the colour the red counter tracks, so a lost shot wrongly taken for a
    // dropped egg would show up as 1.
    const LandingReport r = GetParam().wallTop
                                ? sandbox.TouchWallTop(overTheTopRow, 1)
                                : sandbox.LandAgainstEgg({5, 2}, Rim(board, {5, 2}, 180), 1);
    EXPECT_EQ(r.cell, Node::NoCell());
    EXPECT_TRUE(r.broken.empty());
    EXPECT_TRUE(r.fallen.empty());
    EXPECT_EQ(board.MCountDropEggRedEggs(), 0);
}

// GoogleTest allows no spaces in test names, so CaseName joins the words: "top row full in
// TimeTrail" becomes TopRowFullInTimeTrail.
INSTANTIATE_TEST_SUITE_P(Landings, ShotWithoutACellTest,
                         ::testing::Values(NoCellCase{"every cell around the touched egg taken",
                                                      GameMode::Endless, false},
                                           NoCellCase{"top row full in TimeTrail",
                                                      GameMode::TimeTrail, true}),
                         [](const auto& info) { return boardtest::CaseName(info.param.name); });

TEST_F(BoardScoreTest, StartingAGameClearsTheCounters) {
    Shot(true, 3);
    // Makes sure there is something to clear, or the zero below would prove nothing.
    ASSERT_GT(board.mCountCollectYellowEggs, 0);
    board.StartGame();
    EXPECT_EQ(board.mCountCollectYellowEggs, 0);
}

TEST(BoardTimeTrailScoreTest, NoBonusNoNamesNoFloatingTexts) {
    BoardSandbox sandbox({.mode = GameMode::TimeTrail});
    Board& board = sandbox.GetBoard();
    // Six breaks go well past the fourth, where the combo test above starts to see bonuses and
    // names; here the combo stays at 1.
    for (int i = 0; i < 6; ++i) {
        sandbox.Lay(BreakableBoard());
        const LandingReport r = sandbox.LandAgainstEgg({4, 1}, Rim(board, {4, 1}, 180), 2);
        EXPECT_EQ(r.points, 10);
        EXPECT_EQ(r.combo, 1);
    }
    EXPECT_EQ(sandbox.TalkText().text, "");
    std::vector<engine::UiText*> texts;
    sandbox.ScoreText().Object().Parent()->GetComponentsInChildren(texts);
    EXPECT_EQ(texts.size(), 1u);  // only the score: the talk bubble never showed
    EXPECT_FALSE(sandbox.TalkText().Object().ActiveInHierarchy());
}

TEST(BoardTimeTrailScoreTest, RowsDisplayCountsTheRowsLeft) {
    BoardSandbox sandbox({.mode = GameMode::TimeTrail});
    Board& board = sandbox.GetBoard();
    sandbox.Lay(FullRows(3, 7));
    board.UpdateUIRows();
    // Rows 3 to 7 hold eggs, 7 - 3 + 1 = 5, so the empty rows below them are not counted.
    EXPECT_EQ(sandbox.ScoreText().text, "5");
    sandbox.Lay({});
    board.UpdateUIRows();
    EXPECT_EQ(sandbox.ScoreText().text, "0");
}

TEST(ScoreUITest, FormatsPointsWithTheMultiplier) {
    // A factor of 1 leaves the suffix out.
    EXPECT_EQ(ScoreUI::FormatPoints(20, 1), "+ 20");
    EXPECT_EQ(ScoreUI::FormatPoints(20, 3), "+ 20X3");
}

}  // namespace
