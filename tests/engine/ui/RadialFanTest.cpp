/*
 * Checks the triangle fan that cuts a quad down to a radial sweep. A dial command is turned into
 * fan points, which start with the centre and the top middle and then follow the outline to the
 * end of the sweep. Positions, texture coordinates and the empty cases are checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList.h"

namespace {

using engine::DrawCommand;
using engine::FanPoint;
using engine::RadialFill;
using engine::Vec2;

// Width and height differ so that swapped axes show up, and the quad starts at y 50 so that a
// missing offset does too.
DrawCommand Dial(float amount, bool clockwise) {
    DrawCommand command;
    command.center = {50, 150};
    command.size = {100, 200};  // x 0..100, y 50..250 on screen
    command.radial = RadialFill{amount, clockwise};
    return command;
}

std::vector<FanPoint> Fan(const DrawCommand& command) {
    std::vector<FanPoint> fan{{{-1, -1}, {}}};  // left over from an earlier quad
    engine::RadialFan(command, fan);
    return fan;
}

// Rounds to whole pixels so points can be compared exactly; the 0.6 sweep ends at x 13.67, which
// becomes 14.
std::vector<Vec2> Positions(const std::vector<FanPoint>& fan) {
    std::vector<Vec2> out;
    for (const FanPoint& p : fan)
        out.push_back({std::round(p.position.x), std::round(p.position.y)});
    return out;
}

TEST(RadialFanTest, SweepsFromTheTopThroughTheCornersItPasses) {
    struct Case {
        const char* name;
        float amount;
        bool clockwise;
        std::vector<Vec2> points;
    };
    const Vec2 centre{50, 150}, top{50, 50};
    const std::vector<Case> cases = {
        {"quarter clockwise", 0.25f, true, {centre, top, {100, 50}, {100, 150}}},
        {"quarter the other way", 0.25f, false, {centre, top, {0, 50}, {0, 150}}},
        {"half", 0.5f, true, {centre, top, {100, 50}, {100, 250}, {50, 250}}},
        {"full turn closes the loop",
         1,
         true,
         {centre, top, {100, 50}, {100, 250}, {0, 250}, {0, 50}, top}},
        // 0.6 of a turn points at 216 degrees: 0.727 of the half width left of the bottom centre.
        {"ends on an edge", 0.6f, true, {centre, top, {100, 50}, {100, 250}, {14, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Positions(Fan(Dial(c.amount, c.clockwise))), c.points);
    }
}

TEST(RadialFanTest, TextureCoordinatesFollowThePositions) {
    for (const FanPoint& p : Fan(Dial(0.8f, true))) {
        // Texture coordinates run from 0 to 1 across the quad.
        EXPECT_NEAR(p.uv.x, p.position.x / 100, 1e-4);
        EXPECT_NEAR(p.uv.y, (p.position.y - 50) / 200, 1e-4);
    }
}

TEST(RadialFanTest, NothingToDrawWithoutASweep) {
    // Fan starts with a stale point, so an empty result also proves that old contents are cleared.
    EXPECT_TRUE(Fan(Dial(0, true)).empty());
    DrawCommand plain = Dial(0.5f, true);
    plain.radial.reset();
    EXPECT_TRUE(Fan(plain).empty());
}

}  // namespace
