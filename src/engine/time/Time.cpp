/*
 * Advances the frame clocks by one clamped delta; real time is stored as given.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledDelta, double realtime) {
    // With the default maximum, a 2 s stall counts as 0.1 s.
    const float delta =
        std::clamp(static_cast<float>(unscaledDelta), 0.0f, state_.maximumDeltaTime);
    state_.unscaledDeltaTime = delta;
    state_.deltaTime = delta * state_.timeScale;
    state_.unscaledTime += delta;
    state_.time += state_.deltaTime;
    state_.realtime = realtime;
    ++state_.frameCount;
}

}  // namespace engine
