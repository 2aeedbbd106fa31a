/*
 * Checks that percentiles read from a histogram of frame times equal those of the sorted raw
 * times, once these are cut to three significant digits. Each run of nanosecond times is added to
 * the histogram in milliseconds and also ranked exactly by the helpers here, and the two results
 * must be equal to the last bit. Further tests cover an empty histogram, values that are refused,
 * times past the top bucket and the printed report.
 */
#include "game/bot/FrameTimeHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/bot/BotStats.h"

namespace {

// Nanoseconds cut to three significant digits.
int64_t ThreeDigits(int64_t nanoseconds) {
    // The unit grows until at most three digits are left: 24,627 stops at unit 100 and becomes
    // 24,600. Times below 1,000 keep unit 1 and are unchanged.
    int64_t unit = 1;
    while (nanoseconds / unit >= 1000) unit *= 10;
    return nanoseconds / unit * unit;
}

// The nearest-rank percentile of the raw times, cut as the report prints it.
double ExactPercentile(std::vector<int64_t> nanoseconds, double fraction) {
    std::sort(nanoseconds.begin(), nanoseconds.end());
    // Half of five times gives rank 3, which is index 2. Fraction 0 gives rank 0, which is taken
    // as the first index so that the unsigned subtraction cannot wrap. The list must not be empty.
    const auto rank = static_cast<size_t>(std::ceil(fraction * nanoseconds.size()));
    const size_t index = std::min(nanoseconds.size() - 1, rank == 0 ? 0 : rank - 1);
    return static_cast<double>(ThreeDigits(nanoseconds[index])) / 1e6;
}

struct RunCase {
    std::string name;
    std::function<std::vector<int64_t>(std::mt19937&)> frames;  // nanoseconds

    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

// Both bounds can be drawn.
std::vector<int64_t> Draw(std::mt19937& rng, int count, int64_t low, int64_t high) {
    std::uniform_int_distribution<int64_t> time(low, high);
    std::vector<int64_t> frames(count);
    for (int64_t& frame : frames) frame = time(rng);
    return frames;
}

class FrameTimeRunTest : public ::testing::TestWithParam<RunCase> {};

// Percentiles from the buckets print exactly what the kept times would.
TEST_P(FrameTimeRunTest, PercentilesMatchTheRawTimes) {
    // The fixed seed gives the same times on each run with the same standard library.
    std::mt19937 rng(5);
    const std::vector<int64_t> frames = GetParam().frames(rng);
    FrameTimeHistogram histogram;
    for (const int64_t frame : frames) histogram.Add(static_cast<double>(frame) / 1e6);
    ASSERT_EQ(histogram.Count(), static_cast<int64_t>(frames.size()));
    for (const double fraction : {0.0, 0.01, 0.5, 0.9, 0.99, 1.0})
        EXPECT_EQ(histogram.Percentile(fraction), ExactPercentile(frames, fraction))
            << "fraction " << fraction;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimeRunTest,
    ::testing::Values(
        RunCase{"SteadyFramesWithSpikes",
                [](std::mt19937& rng) {
                    std::vector<int64_t> frames = Draw(rng, 100'000, 15'000, 35'000);
                    const std::vector<int64_t> spikes = Draw(rng, 1'500, 150'000, 400'000);
                    // The spikes are 1,500 of 101,500 frames, about 1.5 percent. The 0.99
                    // percentile therefore falls among them, while 0.9 stays with the steady
                    // frames.
                    frames.insert(frames.end(), spikes.begin(), spikes.end());
                    return frames;
                }},
        RunCase{"UnderAMicrosecond", [](std::mt19937& rng) { return Draw(rng, 5'000, 0, 999); }},
        RunCase{"AcrossEveryDecade",
                [](std::mt19937& rng) {
                    // Drawing the exponent evenly gives each power of ten about the same share of
                    // frames; drawing the time evenly would leave the short ones almost out.
                    std::uniform_real_distribution<double> digits(0, 11);
                    std::vector<int64_t> frames(20'000);
                    for (int64_t& frame : frames)
                        frame = static_cast<int64_t>(std::pow(10.0, digits(rng)));
                    return frames;
                }},
        RunCase{"DecadeEdges",
                [](std::mt19937&) {
                    // Times on both sides of a change of unit: 999 is kept whole, 9,999 is cut to
                    // 9,990, and the last one is cut to 99,900 milliseconds.
                    return std::vector<int64_t>{999,         1'000,         9'999,
                                                10'000,      99'999,        1'000'000,
                                                999'999'999, 1'000'000'000, 99'999'999'999};
                }},
        RunCase{"OneFrame", [](std::mt19937&) { return std::vector<int64_t>{24'627}; }}),
    [](const auto& info) { return info.param.name; });

TEST(FrameTimeHistogramTest, NoFramesReadAsZero) {
    const FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0);
    EXPECT_EQ(histogram.Percentile(0.99), 0);
}

TEST(FrameTimeHistogramTest, TimesThatAreNoFrameTimesAreLeftOut) {
    FrameTimeHistogram histogram;
    for (const double bad :
         {-0.001, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
        histogram.Add(bad);
    EXPECT_EQ(histogram.Count(), 0);
    histogram.Add(0.5);
    EXPECT_EQ(histogram.Count(), 1);
    // The lowest time is the 0.5 just added, so the refused values have not slipped into a bottom
    // bucket.
    EXPECT_EQ(histogram.Percentile(0.0), 0.5);
}

TEST(FrameTimeHistogramTest, FramesPastTheLastBucketCountAsItsTime) {
    FrameTimeHistogram histogram;
    histogram.Add(3.6e6);  // an hour
    histogram.Add(1e300);
    EXPECT_EQ(histogram.Count(), 2);
    // Both times are counted, but they read back as the top bucket's 99,900 milliseconds.
    EXPECT_EQ(histogram.Percentile(1.0), 99'900);
}

TEST(FrameTimeHistogramTest, TheReportPrintsTheKeptDigits) {
    BotStats stats;
    stats.logicMs.Add(0.024627000129);
    stats.logicMs.Add(0.2235530000689);
    const std::string line = stats.ToJson();
    // Of two frames the median is the lower one, cut from 24,627 to 24,600 nanoseconds. The higher
    // one is the 0.99 percentile, cut from 223,553 to 223,000. The comma and the brace in the
    // searched text make sure that no further digits follow.
    EXPECT_NE(line.find("\"logicMsMedian\":0.0246,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"logicMsP99\":0.223}"), std::string::npos) << line;
}

}  // namespace
