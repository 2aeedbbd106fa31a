/*
 * Runs a table of circle sweeps against one fixed circle or one fixed box and compares the hit
 * with values worked out by hand. Each row picks its target by a flag, and a single loop does all
 * the checks, so a new case needs only a new row.
 */
#include "engine/physics/CircleSweep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::CircleSweep;
using engine::Vec2;

struct Case {
    const char* name;
    // Holds the start, the radius, the unit direction and the greatest distance to travel.
    CircleSweep sweep;
    bool againstBox;  // else against the circle
    float angle;      // box turn, radians
    bool hits;
    // How far the circle's centre travels before touching: head-on against the circle this is 4 -
    // 1 - 0.5 = 2.5, so a reach of 2.4 misses. It is 0 when the shapes overlap at the start.
    float distance;
    Vec2 point, normal;
};

// Targets: a circle of radius 1 at (4, 0); a box of half size (1, 0.5) at (4, 0).
const float kS2 = std::sqrt(2.0f);
const Case kCases[] = {
    {"circle head-on", {{0, 0}, 0.5f, {1, 0}, 10}, false, 0, true, 2.5f, {3, 0}, {-1, 0}},
    {"circle grazed", {{0, 1.5f}, 0.5f, {1, 0}, 10}, false, 0, true, 4, {4, 1}, {0, 1}},
    {"circle missed", {{0, 1.51f}, 0.5f, {1, 0}, 10}, false, 0, false, 0, {}, {}},
    {"circle behind", {{0, 0}, 0.5f, {-1, 0}, 10}, false, 0, false, 0, {}, {}},
    {"circle out of reach", {{0, 0}, 0.5f, {1, 0}, 2.4f}, false, 0, false, 0, {}, {}},
    {"circle overlapping", {{3.2f, 0}, 0.5f, {0, 1}, 10}, false, 0, true, 0, {3, 0}, {-1, 0}},
    {"box face", {{0, 0}, 0.5f, {1, 0}, 10}, true, 0, true, 2.5f, {3, 0}, {-1, 0}},
    {"box top from above",
     {{4.5f, 3}, 0.25f, {0, -1}, 10},
     true,
     0,
     true,
     2.25f,
     {4.5f, 0.5f},
     {0, 1}},
    {"box corner",
     {{0, 0.5f + 0.3f}, 0.5f, {1, 0}, 10},
     true,
     0,
     true,
     3 - 0.4f,
     {3, 0.5f},
     {-0.8f, 0.6f}},
    {"box passed over", {{0, 1.01f}, 0.5f, {1, 0}, 10}, true, 0, false, 0, {}, {}},
    {"turned box",
     {{4, -3}, 0.5f, {0, 1}, 10},
     true,
     engine::kPi / 2,
     true,
     1.5f,
     {4, -1},
     {0, -1}},
    {"diagonal onto face",
     {{0, -2.5f}, 0.5f, {1 / kS2, 1 / kS2}, 10},
     true,
     0,
     true,
     2.5f * kS2,
     {3, 0},
     {-1, 0}},
    {"box overlapping", {{4.5f, 0.7f}, 0.5f, {1, 0}, 10}, true, 0, true, 0, {4.5f, 0.5f}, {0, 1}},
};

TEST(CircleSweepTest, SweepsAgainstCirclesAndBoxes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto hit = c.againstBox ? engine::SweepAgainstBox(c.sweep, {4, 0}, {1, 0.5f}, c.angle)
                                      : engine::SweepAgainstCircle(c.sweep, {4, 0}, 1);
        // A mismatch ends the whole test here, because the lines below may read the hit only if
        // there is one.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    }
}

}  // namespace
