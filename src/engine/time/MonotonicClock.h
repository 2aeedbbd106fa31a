#pragma once

namespace engine {

// Seconds on the system's monotonic clock; frame clocks and their sleeps share it.
double MonotonicSeconds();

// Sleeps until the monotonic clock reads `seconds`. The deadline is absolute, so a wake-up
// interrupted by a signal or a late start never adds up; returns at once once it has passed.
// Never spins: the thread uses no CPU while it waits.
void SleepUntilMonotonic(double seconds);

}  // namespace engine
