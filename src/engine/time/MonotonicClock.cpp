/*
 * Reads the monotonic clock as a double and sleeps toward an absolute point on it, so both
 * functions must use the same clock id.
 */
#include "engine/time/MonotonicClock.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace engine {

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SleepUntilMonotonic(double seconds) {
    if (!std::isfinite(seconds) || seconds <= MonotonicSeconds()) return;
    double whole = 0;
    const double fraction = std::modf(seconds, &whole);
    timespec deadline{static_cast<time_t>(whole), static_cast<long>(fraction * 1e9)};
    // Rounding in the product could reach a full second, which clock_nanosleep rejects as an
    // invalid deadline.
    if (deadline.tv_nsec >= 1000000000L) deadline.tv_nsec = 999999999L;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

}  // namespace engine
