#include "game/bot/FrameTimeHistogram.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Below 1 us every nanosecond has its bucket; each decade above has one per three-digit
// mantissa (100..999), for the decades from 1 us up to 100 s.
constexpr int kExactBuckets = 1000;
constexpr int kMantissas = 900;
constexpr int kDecades = 8;
constexpr int kBuckets = kExactBuckets + kDecades * kMantissas;
constexpr double kLongestNanoseconds = 1e11;

constexpr std::array<int64_t, 12> kPowersOfTen{
    1,         10,         100,         1'000,         10'000,         100'000,
    1'000'000, 10'000'000, 100'000'000, 1'000'000'000, 10'000'000'000, 100'000'000'000};

// A bucket holds the times that cut to mantissa x 10^decade nanoseconds.
struct Kept {
    int64_t mantissa;
    int decade;
};

int BucketOf(int64_t nanoseconds) {
    if (nanoseconds < kExactBuckets) return static_cast<int>(nanoseconds);
    int decade = 1;
    while (decade < kDecades && nanoseconds >= kPowersOfTen[decade + 3]) ++decade;
    const int64_t mantissa = std::min<int64_t>(nanoseconds / kPowersOfTen[decade], 999);
    return kExactBuckets + (decade - 1) * kMantissas + static_cast<int>(mantissa - 100);
}

Kept KeptIn(int bucket) {
    if (bucket < kExactBuckets) return {bucket, 0};
    const int above = bucket - kExactBuckets;
    return {above % kMantissas + 100, above / kMantissas + 1};
}

double Milliseconds(Kept kept) {
    // Dividing by an exact power of ten gives the double nearest the decimal, which prints as
    // that decimal.
    const auto mantissa = static_cast<double>(kept.mantissa);
    return kept.decade < 6 ? mantissa / static_cast<double>(kPowersOfTen[6 - kept.decade])
                           : mantissa * static_cast<double>(kPowersOfTen[kept.decade - 6]);
}

}  // namespace

FrameTimeHistogram::FrameTimeHistogram() : counts(kBuckets, 0) {}

void FrameTimeHistogram::Add(double milliseconds) {
    if (!std::isfinite(milliseconds) || milliseconds < 0) return;
    const double nanoseconds = std::min(milliseconds * 1e6, kLongestNanoseconds);
    ++counts[BucketOf(std::llround(nanoseconds))];
    ++count;
}

double FrameTimeHistogram::Percentile(double fraction) const {
    if (count == 0) return 0;
    if (!(fraction >= 0)) fraction = 0;
    const auto rank = static_cast<int64_t>(std::ceil(std::min(fraction, 1.0) * count));
    const int64_t wanted = std::clamp<int64_t>(rank - 1, 0, count - 1);
    int64_t seen = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        seen += counts[bucket];
        if (seen > wanted) return Milliseconds(KeptIn(bucket));
    }
    return Milliseconds(KeptIn(kBuckets - 1));
}
