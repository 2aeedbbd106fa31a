/*
 * Checks the easing functions, which turn progress from 0 to 1 into an eased value. A
 * parameterised suite holds each listed ease to its two ends, a table compares chosen points with
 * values from the curve formulas, and a scan measures how far the back eases leave the 0 to 1
 * range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Math.h"

namespace {

using engine::ApplyEase;
using engine::Ease;

struct EaseCase {
    const char* name;
    Ease ease;

    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

// An ease gets the end checks only if it is listed here. The names become test names, so they must
// be unique and free of spaces.
constexpr EaseCase kEveryEase[] = {
    {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack}, {"OutBounce", Ease::OutBounce}};

class EaseEnds : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseEnds, StartsAtZeroAndEndsAtOneWithoutAJump) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(ApplyEase(ease, 0), 0);
    EXPECT_EQ(ApplyEase(ease, 1), 1);
    // Progress outside the range is held at the nearer end, exactly and not just closely.
    EXPECT_EQ(ApplyEase(ease, -0.5f), 0);
    EXPECT_EQ(ApplyEase(ease, 1.5f), 1);
    // The curve itself must meet the pinned ends.
    EXPECT_NEAR(ApplyEase(ease, 1e-4f), 0, 1e-3);
    // A curve that stops short of its end would show here as a jump. A step of 1e-4 may change the
    // value by 1e-3, which leaves room for slopes up to about 10.
    EXPECT_NEAR(ApplyEase(ease, 1 - 1e-4f), 1, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Every, EaseEnds, ::testing::ValuesIn(kEveryEase),
                         [](const auto& info) { return std::string(info.param.name); });

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, MatchesTheStandardCurves) {
    // The in-out quad halves mirror each other: 2 * 0.25 * 0.25 = 0.125 at a quarter, and 1 -
    // 0.125 = 0.875 at three quarters.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 1 - std::cos(engine::kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(engine::kPi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(engine::kPi / 4)) / 2},
        {Ease::OutBounce, 1 / 2.75f, 1},  // first landing
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(ApplyEase(p.ease, p.t), p.expected, 1e-5)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Ease, BackEasesOvershoot) {
    float outMax = 0, inMin = 0;
    // The ends are left out because they are pinned to 0 and 1. Hundredths are fine enough for the
    // 0.01 tolerance, since a curve is flat around its peak.
    for (int i = 1; i < 100; ++i) {
        outMax = std::max(outMax, ApplyEase(Ease::OutBack, i / 100.0f));
        inMin = std::min(inMin, ApplyEase(Ease::InBack, i / 100.0f));
    }
    EXPECT_NEAR(outMax, 1.1f, 0.01f);
    EXPECT_NEAR(inMin, -0.1f, 0.01f);
}

}  // namespace
