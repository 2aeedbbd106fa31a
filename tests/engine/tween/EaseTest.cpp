#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace {

using engine::ApplyEase;
using engine::Ease;

constexpr Ease kEveryEase[] = {Ease::Linear,    Ease::InQuad,   Ease::OutQuad, Ease::InOutQuad,
                               Ease::InCubic,   Ease::OutCubic, Ease::InSine,  Ease::OutSine,
                               Ease::InOutSine, Ease::InBack,   Ease::OutBack, Ease::OutBounce};

class EaseEnds : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEnds, StartsAtZeroAndEndsAtOneWithoutAJump) {
    const Ease ease = GetParam();
    EXPECT_EQ(ApplyEase(ease, 0), 0);
    EXPECT_EQ(ApplyEase(ease, 1), 1);
    EXPECT_EQ(ApplyEase(ease, -0.5f), 0);
    EXPECT_EQ(ApplyEase(ease, 1.5f), 1);
    // The curve itself must meet the pinned ends.
    EXPECT_NEAR(ApplyEase(ease, 1e-4f), 0, 1e-3);
    EXPECT_NEAR(ApplyEase(ease, 1 - 1e-4f), 1, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Every, EaseEnds, ::testing::ValuesIn(kEveryEase));

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, MatchesTheStandardCurves) {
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
    for (int i = 1; i < 100; ++i) {
        outMax = std::max(outMax, ApplyEase(Ease::OutBack, i / 100.0f));
        inMin = std::min(inMin, ApplyEase(Ease::InBack, i / 100.0f));
    }
    EXPECT_NEAR(outMax, 1.1f, 0.01f);
    EXPECT_NEAR(inMin, -0.1f, 0.01f);
}

}  // namespace
