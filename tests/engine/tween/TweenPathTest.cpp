#include "engine/tween/TweenPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using engine::PathKind;
using engine::TweenPath;
using engine::Vec2;

float Distance(Vec2 a, Vec2 b) {
    return Vec2::Distance(a, b);
}

// Closest the walked path comes to `point`, sampled finely along its length.
float ClosestApproach(const TweenPath& path, Vec2 point) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i <= 4000; ++i)
        best = std::min(best, Distance(path.PointAt(i / 4000.0f), point));
    return best;
}

TEST(TweenPath, CatmullRomPassesThroughEveryPointAndEndsAtTheLast) {
    const Vec2 start{0, 0};
    const std::vector<Vec2> points{{0, 0}, {2, 1}, {-1, 3}, {3, 4}, {0, 6}};
    TweenPath path;
    path.Build(start, points, PathKind::CatmullRom);

    EXPECT_EQ(path.PointAt(0), start);
    EXPECT_EQ(path.PointAt(1), points.back());
    for (const Vec2 p : points) EXPECT_LT(ClosestApproach(path, p), 0.005f) << p.x << "," << p.y;
}

TEST(TweenPath, CatmullRomIsACurveNotTheStraightLines) {
    const std::vector<Vec2> points{{0, 0}, {1, 1}, {2, 0}};
    TweenPath path;
    path.Build({0, 0}, points, PathKind::CatmullRom);
    // Through the peak the curve is rounder than the corner, so it runs longer than the lines.
    EXPECT_GT(path.Length(), 2 * Distance({0, 0}, {1, 1}));
    EXPECT_GT(ClosestApproach(path, {0.5f, 0.5f}), 0.01f);
}

TEST(TweenPath, AFirstPointAtTheStartIsNotRepeated) {
    TweenPath path;
    const std::vector<Vec2> fromHere{{1, 1}, {4, 5}};
    path.Build({1, 1}, fromHere, PathKind::Linear);
    EXPECT_EQ(path.Waypoints(), (std::vector<Vec2>{{1, 1}, {4, 5}}));
    EXPECT_FLOAT_EQ(path.Length(), 5);

    path.Build({1, -3}, fromHere, PathKind::Linear);
    EXPECT_EQ(path.Waypoints(), (std::vector<Vec2>{{1, -3}, {1, 1}, {4, 5}}));
    EXPECT_FLOAT_EQ(path.Length(), 9);
}

TEST(TweenPath, LinearPathMovesAtConstantSpeedAcrossSegments) {
    const std::vector<Vec2> points{{1, 0}, {1, 3}};
    TweenPath path;
    path.Build({0, 0}, points, PathKind::Linear);
    ASSERT_FLOAT_EQ(path.Length(), 4);
    const struct {
        float fraction;
        Vec2 expected;
    } cases[] = {{0.125f, {0.5f, 0}}, {0.25f, {1, 0}}, {0.5f, {1, 1}}, {0.875f, {1, 2.5f}}};
    for (const auto& c : cases) {
        const Vec2 p = path.PointAt(c.fraction);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.fraction;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.fraction;
    }
}

TEST(TweenPath, CatmullRomMovesAtNearlyConstantSpeedOverUnevenSegments) {
    // Segments of very different lengths: stepping the curve parameter evenly would crawl on the
    // short ones and race on the long ones (about 15 times faster here). Lengths are measured
    // over ten chords per segment, so a little wobble remains.
    const std::vector<Vec2> points{{0.5f, 0}, {0.5f, 6}, {8, 6}};
    TweenPath path;
    path.Build({0, 0}, points, PathKind::CatmullRom);
    float shortest = std::numeric_limits<float>::max(), longest = 0;
    constexpr int kSteps = 100;
    for (int i = 0; i < kSteps; ++i) {
        const float step = Distance(path.PointAt(static_cast<float>(i) / kSteps),
                                    path.PointAt(static_cast<float>(i + 1) / kSteps));
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_LT(longest / shortest, 1.3f);
}

TEST(TweenPath, APathWithNoPointsStaysAtTheStart) {
    TweenPath path;
    path.Build({2, 3}, {}, PathKind::CatmullRom);
    EXPECT_EQ(path.PointAt(0.5f), (Vec2{2, 3}));
    EXPECT_EQ(path.Length(), 0);
}

}  // namespace
