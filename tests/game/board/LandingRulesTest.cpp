/*
 * Checks where a flying egg settles, either against an egg it touches or in the top row at the
 * wall. Both rules take a touched egg, a contact point and a function telling which cells are
 * taken, and answer with a cell, a position and whether one was found, so no board is needed. The
 * tables lay out one touched egg, derive the contact from an angle or an offset, and compare the
 * cell and the position relative to that egg. Impossible numbers come last.
 */
#include "game/board/LandingRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "BoardTestSupport.h"

namespace {

using boardtest::CaseName;

// Egg radius; h on the next line is the distance between rows. A neighbour in the next row lies s
// to the side and h up or down, so the centres are sqrt(s * s + 3 * s * s) = 2 * s apart and the
// two eggs just touch.
constexpr float s = 0.45f;
const float h = s * std::sqrt(3.0f);

struct Around {
    std::unordered_set<Node> occupied;
    // The returned function keeps a pointer to this object, so the Around must outlive it. Cells
    // inserted later are seen.
    LandingRules::Occupied Rule() const {
        return [this](Node n) { return occupied.contains(n); };
    }
};

// The touched egg at its column's position, row y at y * h.
LandingRules::TouchedEgg Touched(Node cell, bool shifted) {
    // A shifted row sits s further right: column 4 is at 8 s in an unshifted row and at 9 s in a
    // shifted one. Hence the lower left of {4, 6} is column 3 when its row is unshifted and column
    // 4 when it is shifted.
    return {cell, shifted, {(2 * cell.X + (shifted ? 1 : 0)) * s, cell.Y * h}};
}

// A contact on the touched egg's rim in direction `degrees` from its centre.
engine::Vec2 RimPoint(const LandingRules::TouchedEgg& e, float degrees) {
    // Degrees run counter-clockwise from the right: 90 is the top of the egg, 240 its lower left.
    return e.position + engine::Vec2::Rotate({s, 0}, degrees);
}

struct EggCase {
    const char* name;
    Node touched;
    bool shifted;
    float contactDegrees;        // direction from the touched egg's centre to the contact
    std::vector<Node> occupied;  // besides the touched egg
    Node cell;                   // expected, after any renumbering
    engine::Vec2 offset;         // expected position minus the touched egg's, in (s, h)
    bool renumber;
};

std::ostream& operator<<(std::ostream& out, const EggCase& c) {
    return out << c.name;
}

class AgainstEggTest : public ::testing::TestWithParam<EggCase> {};

TEST_P(AgainstEggTest, ChoosesTheCell) {
    const EggCase& c = GetParam();
    Around around;
    around.occupied.insert(c.touched);
    around.occupied.insert(c.occupied.begin(), c.occupied.end());
    const LandingRules::TouchedEgg egg = Touched(c.touched, c.shifted);
    const LandingRules::Landing l =
        LandingRules::AgainstEgg(egg, RimPoint(egg, c.contactDegrees), s, h, around.Rule());
    ASSERT_TRUE(l.found);
    EXPECT_EQ(l.cell, c.cell);
    EXPECT_EQ(l.renumberRows, c.renumber);
    EXPECT_NEAR(l.position.x - egg.position.x, c.offset.x * s, 1e-4);
    EXPECT_NEAR(l.position.y - egg.position.y, c.offset.y * h, 1e-4);
}

// At 185 degrees the slope is tan 5, about 0.09 and below tan 30 (0.58), so it is a side contact.
// With the first choice of a quadrant taken, 20 degrees off the vertical leads to the other cell
// of that row and 45 to the cell beside the egg. In the last case {0, 3} is taken; of the free
// neighbours {0, 5} is about 2.84 s from the contact and {1, 4} about 2.96 s, so {0, 5} wins.
INSTANTIATE_TEST_SUITE_P(
    Rules, AgainstEggTest,
    ::testing::Values(
        // Side contacts (|dy / dx| below tan 30).
        EggCase{"left side free", {5, 3}, false, 185, {}, {4, 3}, {-2, 0}, false},
        EggCase{"right side free", {5, 3}, true, -10, {}, {6, 3}, {2, 0}, false},
        EggCase{"right taken, below centre, unshifted",
                {4, 6},
                false,
                -20,
                {{5, 6}},
                {4, 5},
                {1, -1},
                false},
        EggCase{"right taken, above centre, unshifted",
                {4, 6},
                false,
                20,
                {{5, 6}},
                {4, 7},
                {1, 1},
                false},
        EggCase{"right taken, below centre, shifted",
                {4, 6},
                true,
                -20,
                {{5, 6}},
                {5, 5},
                {1, -1},
                false},
        EggCase{"right taken, above centre, shifted",
                {4, 6},
                true,
                20,
                {{5, 6}},
                {5, 7},
                {1, 1},
                false},
        EggCase{"left taken, below centre", {4, 6}, false, 200, {{3, 6}}, {3, 5}, {-1, -1}, false},
        EggCase{"left taken, above centre", {4, 6}, false, 160, {{3, 6}}, {3, 7}, {-1, 1}, false},
        // Quadrants: first choice free.
        EggCase{"lower left free", {4, 6}, false, 240, {}, {3, 5}, {-1, -1}, false},
        EggCase{"lower right free", {4, 6}, true, 300, {}, {5, 5}, {1, -1}, false},
        EggCase{"upper left free", {4, 6}, true, 120, {}, {4, 7}, {-1, 1}, false},
        EggCase{"upper right free", {4, 6}, false, 60, {}, {4, 7}, {1, 1}, false},
        // Quadrants: first choice taken, the angle to the vertical decides.
        EggCase{"lower left taken, steep", {4, 6}, false, 250, {{3, 5}}, {4, 5}, {1, -1}, false},
        EggCase{"lower left taken, flat", {4, 6}, false, 225, {{3, 5}}, {3, 6}, {-2, 0}, false},
        EggCase{"lower right taken, steep", {4, 6}, false, 290, {{4, 5}}, {3, 5}, {-1, -1}, false},
        EggCase{"lower right taken, flat", {4, 6}, false, 315, {{4, 5}}, {5, 6}, {2, 0}, false},
        EggCase{"upper left taken, steep", {4, 6}, true, 110, {{4, 7}}, {5, 7}, {1, 1}, false},
        EggCase{"upper left taken, flat", {4, 6}, true, 135, {{4, 7}}, {3, 6}, {-2, 0}, false},
        EggCase{"upper right taken, steep", {4, 6}, true, 70, {{5, 7}}, {4, 7}, {-1, 1}, false},
        EggCase{"upper right taken, flat", {4, 6}, true, 45, {{5, 7}}, {5, 6}, {2, 0}, false},
        // Edge columns go below whatever the height of the contact.
        EggCase{"column 0 left, shifted", {0, 4}, true, 150, {}, {0, 3}, {-1, -1}, false},
        EggCase{"column 0 left, unshifted", {0, 4}, false, 170, {}, {0, 3}, {1, -1}, false},
        EggCase{"column 11 right, unshifted", {11, 4}, false, 30, {}, {10, 3}, {-1, -1}, false},
        EggCase{"column 10 right, shifted", {10, 3}, true, 10, {}, {11, 2}, {1, -1}, false},
        // Below row 0: rows are renumbered and the cell becomes row 0.
        EggCase{"column 0 of row 0 from the left", {0, 0}, false, 180, {}, {0, 0}, {1, -1}, true},
        EggCase{"lower left of row 0", {5, 0}, true, 240, {}, {5, 0}, {-1, -1}, true},
        // A rule that names a taken cell is replaced by the nearest free neighbour.
        EggCase{"edge cell taken", {0, 4}, false, 200, {{0, 3}}, {0, 5}, {1, 1}, false}),
    [](const auto& info) { return CaseName(info.param.name); });

// The horizontal distance is 0 here, so there is no left or right to read from the contact, and a
// slope dy / dx would divide by zero.
TEST(AgainstEggTest, AContactStraightAboveTakesTheUpperRightSide) {
    Around around;
    const LandingRules::TouchedEgg egg = Touched({4, 6}, false);
    around.occupied.insert(egg.cell);
    const LandingRules::Landing l =
        LandingRules::AgainstEgg(egg, egg.position + engine::Vec2{0, s}, s, h, around.Rule());
    ASSERT_TRUE(l.found);
    EXPECT_EQ(l.cell, (Node{4, 7}));
}

TEST(AgainstEggTest, NoCellWhenEveryNeighbourIsTaken) {
    Around around;
    const LandingRules::TouchedEgg egg = Touched({4, 6}, false);
    // The block of nine covers the egg and its six neighbours whether the row is shifted or not,
    // so the layout used here can't miss one.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) around.occupied.insert({4 + dx, 6 + dy});
    EXPECT_FALSE(LandingRules::AgainstEgg(egg, RimPoint(egg, 200), s, h, around.Rule()).found);
}

TEST(AgainstEggTest, FlagFollowsTheRowOfTheCell) {
    Around around;
    const LandingRules::TouchedEgg egg = Touched({4, 6}, true);
    around.occupied.insert(egg.cell);
    // At 180 degrees the egg joins the touched egg's shifted row; at 240 it goes to the row below,
    // and rows alternate, so the flag flips.
    EXPECT_TRUE(
        LandingRules::AgainstEgg(egg, RimPoint(egg, 180), s, h, around.Rule()).isRow_Alternate);
    EXPECT_FALSE(
        LandingRules::AgainstEgg(egg, RimPoint(egg, 240), s, h, around.Rule()).isRow_Alternate);
}

TEST(AgainstEggTest, AContactAtTheCentreCountsAsOneFromBelow) {
    Around around;
    const LandingRules::TouchedEgg egg = Touched({4, 6}, false);
    around.occupied.insert(egg.cell);
    const LandingRules::Landing free =
        LandingRules::AgainstEgg(egg, egg.position, s, h, around.Rule());
    ASSERT_TRUE(free.found);
    EXPECT_EQ(free.cell, (Node{3, 5}));
    around.occupied.insert({3, 5});
    EXPECT_EQ(LandingRules::AgainstEgg(egg, egg.position, s, h, around.Rule()).cell, (Node{4, 5}));
}

struct WallCase {
    const char* name;
    std::vector<int> taken;  // columns of the top row (row 10) holding eggs
    float contactOffset;     // contact x minus the top-right egg's x, in s
    Node cell;
    float offset;  // expected position minus the top-right egg's, in s
};

std::ostream& operator<<(std::ostream& out, const WallCase& c) {
    return out << c.name;
}

// Ascending order matters: the test takes the last entry as the top-right egg. Here that is column
// 5 at 10 s.
const std::vector<int> kLeftHalf{0, 1, 2, 3, 4, 5};
// Every column but 1 and 3: the top-right egg is in column 11, at 22 s.
const std::vector<int> kTwoHoles{0, 2, 4, 5, 6, 7, 8, 9, 10, 11};

class AgainstWallTopTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(AgainstWallTopTest, CountsSpacingsFromTheLastEggOfTheTopRow) {
    const WallCase& c = GetParam();
    Around around;
    for (int x : c.taken) around.occupied.insert({x, 10});
    const LandingRules::TouchedEgg top = Touched({c.taken.back(), 10}, false);
    const LandingRules::Landing l = LandingRules::AgainstWallTop(
        top, top.position + engine::Vec2{c.contactOffset * s, 0.5f}, s, around.Rule());
    ASSERT_TRUE(l.found);
    EXPECT_EQ(l.cell, c.cell);
    EXPECT_NEAR(l.position.x - top.position.x, c.offset * s, 1e-4);
    EXPECT_FLOAT_EQ(l.position.y, top.position.y);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AgainstWallTopTest,
    ::testing::Values(
        WallCase{"next cell", kLeftHalf, 2.5f, {6, 10}, 2},
        WallCase{"next cell at its far rim", kLeftHalf, 3.0f, {6, 10}, 2},
        WallCase{"two cells on", kLeftHalf, 3.2f, {7, 10}, 4},
        WallCase{"five cells on", kLeftHalf, 10.5f, {10, 10}, 10},
        WallCase{"last column", kLeftHalf, 12.5f, {11, 10}, 12},
        // Past the last column: the nearest column there is.
        WallCase{"past the last column", kLeftHalf, 14.5f, {11, 10}, 12},
        // Over the row's own eggs: the free cell nearest to the contact.
        WallCase{"over the row's eggs", kLeftHalf, -4.5f, {6, 10}, 2},
        WallCase{"over the last egg", kLeftHalf, 0.5f, {6, 10}, 2},
        // Over column 2 at 4.8 s, taken: column 3 (6 s) is nearer than column 1 (2 s).
        WallCase{"taken cell, the nearer hole to its right", kTwoHoles, -17.2f, {3, 10}, -16},
        WallCase{"taken cell, two holes as near", kTwoHoles, -18.0f, {1, 10}, -20}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(AgainstWallTopTest, NoCellWhenTheTopRowIsFull) {
    Around around;
    // The loop includes kMaxColumn, so no column is left free. The wall rule doesn't move on to
    // another row.
    for (int x = 0; x <= LandingRules::kMaxColumn; ++x) around.occupied.insert({x, 10});
    const LandingRules::TouchedEgg top = Touched({11, 10}, false);
    EXPECT_FALSE(LandingRules::AgainstWallTop(top, top.position + engine::Vec2{-3 * s, 0.5f}, s,
                                              around.Rule())
                     .found);
}

// Input that no grid can place: each call must return, with nothing found.
struct DegenerateCase {
    const char* name;
    engine::Vec2 contactOffset;  // from the touched egg's centre
    float radius;
    float rowSpacing;
    bool wallFinds;  // the top wall does not use the row spacing
};

std::ostream& operator<<(std::ostream& out, const DegenerateCase& c) {
    return out << c.name;
}

class DegenerateLandingTest : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateLandingTest, FindsNoCell) {
    const DegenerateCase& c = GetParam();
    Around around;
    const LandingRules::TouchedEgg egg = Touched({4, 6}, false);
    around.occupied.insert(egg.cell);
    const engine::Vec2 contact = egg.position + c.contactOffset;
    EXPECT_FALSE(
        LandingRules::AgainstEgg(egg, contact, c.radius, c.rowSpacing, around.Rule()).found);
    EXPECT_EQ(LandingRules::AgainstWallTop(egg, contact, c.radius, around.Rule()).found,
              c.wallFinds);
}

// Ordering comparisons with a NaN are false, and converting a NaN or an infinity to an integer
// column is undefined in C++, so these values can slip past ordinary range checks.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Inputs, DegenerateLandingTest,
    ::testing::Values(DegenerateCase{"infinite contact", {kInf, 0}, s, h, false},
                      DegenerateCase{"infinitely far left", {-kInf, 1}, s, h, false},
                      DegenerateCase{"infinite height", {0.1f, kInf}, s, h, true},
                      DegenerateCase{"contact not a number", {kNaN, kNaN}, s, h, false},
                      DegenerateCase{"zero radius", {2, 0}, 0, h, false},
                      DegenerateCase{"negative radius", {2, 0}, -s, h, false},
                      DegenerateCase{"radius not a number", {2, 0}, kNaN, h, false},
                      DegenerateCase{"zero row spacing", {2, 0}, s, 0, true}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
