/*
 * Computes a shrinking back-and-forth offset directly from progress, with no state between calls.
 * OffsetAt finds the swing that contains the progress, then eases from the previous swing's end to
 * its own.
 */
#include "engine/tween/PunchCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The swing count is truncated: vibrato 10 over 0.25 s gives 2, also the minimum, one swing out
// and one back.
PunchCurve::PunchCurve(Vec2 punch, float duration, int vibrato, float elasticity)
    : punch_(punch),
      swings_(std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration))),
      elasticity_(Clamp(elasticity, 0, 1)) {}

Vec2 PunchCurve::SwingEnd(int swing) const {
    // Index -1 stands for the rest position before the first swing, and the last swing returns to
    // rest. With 4 swings the strengths are 1, 0.75, 0.5 and 0.
    if (swing < 0 || swing >= swings_ - 1) return {};
    const float strength = 1 - static_cast<float>(swing) / static_cast<float>(swings_);
    return swing % 2 == 0 ? punch_ * strength : punch_ * (-strength * elasticity_);
}

// Swing i lasts in proportion to i + 1, so it starts at i(i+1) / (n(n+1)) of the duration.
float PunchCurve::SwingStart(int swing) const {
    const float n = static_cast<float>(swings_);
    return static_cast<float>(swing) * static_cast<float>(swing + 1) / (n * (n + 1));
}

Vec2 PunchCurve::OffsetAt(float progress, Ease ease) const {
    if (progress >= 1) return {};
    const float n = static_cast<float>(swings_);
    const float q = std::max(progress, 0.0f) * n * (n + 1);
    // Inverts SwingStart by solving i(i+1) = q. With 4 swings and progress 0.35, q is 7 and the
    // root 2.19, so swing 2, which starts at 0.3.
    int swing = std::clamp(static_cast<int>((std::sqrt(1 + 4 * q) - 1) / 2), 0, swings_ - 1);
    // The root can land one off at a boundary.
    if (swing > 0 && SwingStart(swing) > progress) --swing;
    if (swing < swings_ - 1 && SwingStart(swing + 1) <= progress) ++swing;
    const float start = SwingStart(swing);
    const float within = (progress - start) / (SwingStart(swing + 1) - start);
    return Vec2::Lerp(SwingEnd(swing - 1), SwingEnd(swing), ApplyEase(ease, within));
}

}  // namespace engine
