// The aim line's path and dots in a bare field: walls at x = -/+5.4, the top wall's face at
// y = 9.6, the line starting at (0, -7), eggs of radius 0.45 where each case puts them.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/shooter/AimSandbox.h"
#include "game/shooter/DrawLineSight.h"

namespace {

using engine::Vec2;

// One shot and the full list of points its path should have, with the starting point included.
struct PathCase {
    std::string name;
    bool sight;
    float degrees;  // aim, from the right, counter-clockwise
    std::vector<Vec2> eggs;
    std::vector<Vec2> expected;
    float halfWidth = 5.4f;
};

// Prints the case by name in failure messages, where GoogleTest would otherwise dump the raw bytes
// of the struct.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class PredictionTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PredictionTest, PathEndsWhereTheShotWouldMeetSomething) {
    const PathCase& c = GetParam();
    AimSandbox field({.halfWidth = c.halfWidth});
    field.SetSightItem(c.sight);
    for (const Vec2 egg : c.eggs) field.AddEgg(egg);
    // The aim is the unit vector to the right turned by the case's angle, so 90 degrees points
    // straight up.
    const std::vector<Vec2> path = field.Sight().DrawPredictedReflectionPattern(
        field.Field().origin, Vec2::Rotate({1, 0}, c.degrees));
    // A fatal check, because the loop below indexes both lists by the same position.
    ASSERT_EQ(path.size(), c.expected.size());
    for (size_t i = 0; i < path.size(); ++i) {
        // The expected points are rounded to about four decimals, so the tolerance is wide enough
        // for that and for float error.
        EXPECT_NEAR(path[i].x, c.expected[i].x, 2e-3) << "point " << i;
        EXPECT_NEAR(path[i].y, c.expected[i].y, 2e-3) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, PredictionTest,
    ::testing::Values(
        PathCase{"StraightUpToTheTopWall", false, 90, {}, {{0, -7}, {0, 9.6f}}},
        PathCase{"StraightAtAnEgg", false, 90, {{0, 2}}, {{0, -7}, {0, 1.55f}}},
        // The thin line stops on the wall although the egg will bounce there.
        PathCase{"SideWallWithoutTheSightDrawsNoBounce", false, 45, {}, {{0, -7}, {5.4f, -1.695f}}},
        PathCase{"OneBounceWithTheSightToAnEgg",
                 true,
                 45,
                 {{1.85f, 0.95f}},
                 {{0, -7}, {4.85f, -2.05f}, {2.1682f, 0.6318f}}},
        PathCase{"EggBeforeTheWallWithTheSightEndsAtTheEgg",
                 true,
                 60,
                 {{3, 0}},
                 {{0, -7}, {4.85f, 1.5737f}}},
        // Every bounce is drawn, the last segment up to the top wall is not.
        PathCase{"TwoBouncesEndingAtTheTopShowNoLastSegment",
                 true,
                 45,
                 {},
                 {{0, -7}, {4.85f, -2.05f}, {-4.85f, 7.75f}}},
        PathCase{"TwoBouncesEndingOnAnEgg",
                 true,
                 45,
                 {{-3.85f, 8.75f}},
                 {{0, -7}, {4.85f, -2.05f}, {-4.85f, 7.75f}, {-4.1682f, 8.4318f}}},
        PathCase{"NarrowFieldBouncesOffBothWalls",
                 true,
                 70,
                 {},
                 {{0, -7}, {1.85f, -1.6424f}, {-1.85f, 8.798f}},
                 2.4f}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(PredictionTest, FourBouncesUpToAFullBoard) {
    // The raised top wall stays out of reach, so the path has to end on the eggs of the grid.
    AimSandbox field({.topY = 39});
    field.SetSightItem(true);
    field.AddGrid(12, 40, 7.2f);
    const std::vector<Vec2> path = field.Sight().DrawPredictedReflectionPattern(
        field.Field().origin, Vec2::Rotate({1, 0}, 20));
    // The first leg rises 4.95 * tan 20 = 1.8017 and each full crossing 9.8 * tan 20 = 3.5669,
    // which gives the four bounce heights. The last point lies 0.45 from (-2.25, 7.2), on the
    // surface of an egg in the row at y = 7.2.
    const std::vector<Vec2> expected{{0, -7},          {4.85f, -5.1983f}, {-4.85f, -1.6314f},
                                     {4.85f, 1.9355f}, {-4.85f, 5.5024f}, {-2.3915f, 6.7728f}};
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expected[i].x, 2e-3) << "point " << i;
        EXPECT_NEAR(path[i].y, expected[i].y, 2e-3) << "point " << i;
    }
}

TEST(PredictionTest, AimStraightAcrossStopsAfterTheBounceLimit) {
    AimSandbox field;
    field.SetSightItem(true);
    // A level shot keeps its height and bounces between the side walls without ever meeting the
    // top or an egg, so only the limit can end the path.
    const std::vector<Vec2> path =
        field.Sight().DrawPredictedReflectionPattern(field.Field().origin, {1, 0});
    // The start is one point and each permitted bounce adds one more.
    EXPECT_EQ(path.size(), 1u + DrawLineSight::kMaxBounces);
}

// One segment, the spacing to use and the dots it should get.
struct DotCase {
    std::string name;
    Vec2 begin;
    Vec2 end;
    std::vector<Vec2> expected;  // world positions of the dots
    float spacing = 0.35f;
};

void PrintTo(const DotCase& c, std::ostream* out) {
    *out << c.name;
}

class DotsTest : public ::testing::TestWithParam<DotCase> {};

TEST_P(DotsTest, SegmentGetsADotEverySpacingFromItsStart) {
    const DotCase& c = GetParam();
    AimSandbox field;
    DrawLineSight& sight = field.Sight();
    // The spacing has to be set before the line is drawn, as the dots are placed during that call.
    sight.kcBall = c.spacing;
    sight.DrawLine(c.begin, c.end);
    ASSERT_EQ(sight.Balls.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const engine::SceneObject& dot = *sight.Balls[i].Get();
        // Dots in use hang under the sight object, the counterpart of the check on returned dots
        // in the pool test.
        EXPECT_EQ(dot.Parent(), &sight.Object());
        EXPECT_TRUE(dot.ActiveInHierarchy());
        EXPECT_NEAR(dot.Position().x, c.expected[i].x, 1e-4) << "dot " << i;
        EXPECT_NEAR(dot.Position().y, c.expected[i].y, 1e-4) << "dot " << i;
    }
}

// The count is the segment's length divided by the spacing, rounded, and the dots start at the
// beginning, so the end point gets none of its own. A length of 1.4 at 0.35 gives 4 dots, while
// 0.17 gives 0.49, which rounds to none. The slanted segment is 1 long, so 2.86 rounds to 3 dots,
// each a step of 0.35 * (0.6, 0.8) = (0.21, 0.28) after the one before.
INSTANTIATE_TEST_SUITE_P(
    Segments, DotsTest,
    ::testing::Values(
        DotCase{"FourDotsOnOnePointFour",
                {0, 0},
                {0, 1.4f},
                {{0, 0}, {0, 0.35f}, {0, 0.7f}, {0, 1.05f}}},
        DotCase{"NoneOnASegmentUnderHalfTheSpacing", {0, 0}, {0, 0.17f}, {}},
        // 1.5 and 2.5 spacings round to the even count.
        DotCase{"OneAndAHalfSpacingsGetTwo", {1, 1}, {1, 1.75f}, {{1, 1}, {1, 1.5f}}, 0.5f},
        DotCase{"TwoAndAHalfSpacingsGetTwo", {1, 1}, {1, 2.25f}, {{1, 1}, {1, 1.5f}}, 0.5f},
        DotCase{"SlantedSegmentFollowsItsDirection",
                {0, -7},
                {0.6f, -6.2f},
                {{0, -7}, {0.21f, -6.72f}, {0.42f, -6.44f}}},
        // The step always climbs: a segment pointing down is drawn mirrored upwards.
        DotCase{"DownwardSegmentIsDrawnClimbing", {0, 0}, {0, -0.7f}, {{0, 0}, {0, 0.35f}}}),
    [](const ::testing::TestParamInfo<DotCase>& info) { return info.param.name; });

TEST(DotsTest, ClearedDotsGoBackToThePoolAndLaterLinesReuseThem) {
    AimSandbox field;
    DrawLineSight& sight = field.Sight();
    // Collects distinct objects over all the lines, so a dot that is reused counts once.
    std::set<engine::SceneObject*> used;
    for (int line = 0; line < 40; ++line) {
        sight.DrawLine({0, 0}, {0, 1.4f});
        for (const auto& dot : sight.Balls) used.insert(dot.Get());
        // The pointers are copied first because the touch below empties the sight's own list, and
        // the dots must still be examined after that.
        std::vector<engine::SceneObject*> shown;
        for (const auto& dot : sight.Balls) shown.push_back(dot.Get());
        sight.OnTouchDown({0, 1});
        EXPECT_TRUE(sight.Balls.empty());
        for (engine::SceneObject* dot : shown) {
            // A returned dot must be switched off and moved out from under the sight, or it would
            // stay visible or follow the sight.
            EXPECT_FALSE(dot->ActiveSelf());
            EXPECT_NE(dot->Parent(), &sight.Object());
        }
    }
    // 160 dots shown in all, never more made than the pool holds.
    EXPECT_LE(used.size(), 64u);
}

TEST(DotsTest, ValidDragRebuildsTheLineEveryFrame) {
    AimSandbox field;
    field.SetSightItem(true);
    field.SetReadyShoot(true);
    DrawLineSight& sight = field.Sight();
    const Vec2 aim = Vec2::Rotate({1, 0}, 45);
    // The same drag is sent twice on purpose: if the second call did not clear the first line, the
    // count would be 118 instead of 59.
    sight.OnTouchDrag(aim);
    sight.OnTouchDrag(aim);
    // Segments of 6.93 and 13.79 take 20 and 39 dots; none is left over from the first drag.
    EXPECT_EQ(sight.Balls.size(), 59u);
    // The first dot must sit at the line's origin, so the rebuilt list starts with the new line's
    // beginning.
    EXPECT_NEAR(sight.Balls.front()->Position().x, 0, 1e-4);
    EXPECT_NEAR(sight.Balls.front()->Position().y, -7, 1e-4);
}

TEST(DotsTest, DragThatCannotFireShowsNoDots) {
    AimSandbox field;
    field.SetReadyShoot(true);
    DrawLineSight& sight = field.Sight();
    sight.OnTouchDrag({0, 1});
    // Dots must be there first, otherwise the empty list at the end would prove nothing about
    // clearing.
    ASSERT_FALSE(sight.Balls.empty());
    field.SetReadyShoot(false);
    // The aim is the same as before, so the lost readiness to shoot is the one thing that can have
    // removed the dots.
    sight.OnTouchDrag({0, 1});
    EXPECT_TRUE(sight.Balls.empty());
}

}  // namespace
