/*
 * Measures the shape of a punch, an offset that swings out, back and forth, and comes to rest.
 * Each curve is built from a punch vector, a duration, a vibrato and an elasticity, and is then
 * read through OffsetAt at evenly spaced progress values. The tests compare the extremes and sign
 * changes found in those samples with what the settings call for.
 */
#include "engine/tween/PunchCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Ease;
using engine::PunchCurve;
using engine::Vec2;

// Leaves hundreds of samples for each swing tested here, so a sampled peak lies very close to the
// true one.
constexpr int kSamples = 5000;

TEST(PunchCurve, SwingsToTheFullPunchFirstAndEndsAtRest) {
    const PunchCurve punch({0.2f, 0.1f}, 1.0f, 10, 1);
    float farthest = 0;
    for (int i = 0; i <= kSamples; ++i)
        farthest = std::max(farthest, punch.OffsetAt(i / float(kSamples), Ease::OutQuad).x);
    EXPECT_NEAR(farthest, 0.2f, 1e-4);
    EXPECT_EQ(punch.OffsetAt(0, Ease::OutQuad), (Vec2{}));
    EXPECT_EQ(punch.OffsetAt(1, Ease::OutQuad), (Vec2{}));
}

struct SwingCase {
    int vibrato;
    float duration;
    int reversals;  // sign changes of the offset: one swing each way per vibrato and second

    friend void PrintTo(const SwingCase& c, std::ostream* os) {
        *os << "vibrato " << c.vibrato << " over " << c.duration << " s";
    }
};

class PunchSwings : public ::testing::TestWithParam<SwingCase> {};

// The expected counts fit vibrato times duration less two, as the way out and the final return do
// not cross zero: 10 * 1 - 2 = 8 and 10 * 0.5 - 2 = 3.
TEST_P(PunchSwings, SwingBackAndForthVibratoTimesPerSecond) {
    const SwingCase c = GetParam();
    const PunchCurve punch({1, 0}, c.duration, c.vibrato, 1);
    int reversals = 0;
    float side = 1;
    for (int i = 1; i < kSamples; ++i) {
        const float x = punch.OffsetAt(i / float(kSamples), Ease::Linear).x;
        // Negative only when the offset lies opposite the current side, and the margin ignores
        // rounding noise near zero. From side 1, an x of -0.3 counts and flips the side; a
        // following -0.4 gives +0.4 and does not count again.
        if (x * side < -1e-6f) {
            ++reversals;
            side = -side;
        }
    }
    EXPECT_EQ(reversals, c.reversals);
}

INSTANTIATE_TEST_SUITE_P(Counts, PunchSwings,
                         ::testing::Values(SwingCase{10, 1.0f, 8}, SwingCase{10, 0.5f, 3},
                                           SwingCase{1, 1.0f, 0}),
                         [](const auto& info) {
                             // Test names cannot hold a decimal point, so the duration is written
                             // in milliseconds: 0.5 s gives Vibrato10Over500ms.
                             return "Vibrato" + std::to_string(info.param.vibrato) + "Over" +
                                    std::to_string(static_cast<int>(info.param.duration * 1000)) +
                                    "ms";
                         });

TEST(PunchCurve, ElasticityLimitsTheSwingPastTheStart) {
    const PunchCurve stiff({1, 0}, 1.0f, 10, 0);
    const PunchCurve loose({1, 0}, 1.0f, 10, 1);
    float stiffLow = 0, looseLow = 0;
    for (int i = 0; i <= kSamples; ++i) {
        // With elasticity 0 the offset may return to the start but not pass it, so this minimum
        // stays at zero apart from rounding.
        stiffLow = std::min(stiffLow, stiff.OffsetAt(i / float(kSamples), Ease::OutQuad).x);
        looseLow = std::min(looseLow, loose.OffsetAt(i / float(kSamples), Ease::OutQuad).x);
    }
    EXPECT_GE(stiffLow, -1e-6f);
    EXPECT_NEAR(looseLow, -0.9f, 1e-3);  // the first swing back, already 1/10 weaker
}

TEST(PunchCurve, SwingsShrinkOverTime) {
    const PunchCurve punch({1, 0}, 1.0f, 10, 1);
    float early = 0, late = 0;
    for (int i = 0; i <= kSamples; ++i) {
        const float p = i / float(kSamples);
        // The reference picks which half's peak to update; progress of exactly 0.5 counts as late.
        float& peak = p < 0.5f ? early : late;
        peak = std::max(peak, std::abs(punch.OffsetAt(p, Ease::OutQuad).x));
    }
    EXPECT_GT(early, late);
}

}  // namespace
