#pragma once
// Frame times of a run of any length in fixed memory (about 64 KB). A time is kept to three
// significant digits of nanoseconds, cut, not rounded (exact below 1 microsecond), up to
// 99.9 s; longer times count as 99.9 s.
#include <cstdint>
#include <vector>

class FrameTimeHistogram {
  public:
    FrameTimeHistogram();

    // Negative and non-finite times are not frame times and are left out.
    void Add(double milliseconds);
    int64_t Count() const { return count; }

    // The time below which `fraction` of the frames lie (nearest rank), in milliseconds at the
    // kept precision; 0 with no frames.
    double Percentile(double fraction) const;

  private:
    std::vector<int64_t> counts;
    int64_t count = 0;
};
