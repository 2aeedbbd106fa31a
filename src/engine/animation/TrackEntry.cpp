#include "engine/animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Shorter loops would fire their events thousands of times a frame; they play once instead.
constexpr float kShortestLoop = 1e-3f;
}  // namespace

bool TrackEntry::Loops() const {
    return loop_ && Duration() >= kShortestLoop;
}

float TrackEntry::AnimationTime() const {
    const float t = std::max(time_, 0.0f);
    return Loops() ? std::fmod(t, Duration()) : std::min(t, Duration());
}

float TrackEntry::EndTime() const {
    const float t = std::max(time_, 0.0f);
    if (Loops()) return (std::floor(t / Duration()) + 1) * Duration();
    return std::max(t, Duration());
}

}  // namespace engine
