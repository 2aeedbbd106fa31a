#include "engine/time/MonotonicClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST(MonotonicClockTest, SleepsUntilTheDeadlineWithoutUsingTheProcessor) {
    const double wait = 0.1;
    const double cpuBefore = ThreadCpuSeconds();
    const double deadline = engine::MonotonicSeconds() + wait;
    engine::SleepUntilMonotonic(deadline);
    EXPECT_GE(engine::MonotonicSeconds(), deadline);
    // A wait that spins on the clock burns about all of it; a sleep next to nothing.
    EXPECT_LT(ThreadCpuSeconds() - cpuBefore, wait / 4);
}

TEST(MonotonicClockTest, DeadlinesThatPassedOrAreNotNumbersReturnAtOnce) {
    const double now = engine::MonotonicSeconds();
    // An endless or undefined deadline would hang the frame loop: it fails by the time-out.
    for (double deadline :
         {now - 1, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        engine::SleepUntilMonotonic(deadline);
    }
}

}  // namespace
