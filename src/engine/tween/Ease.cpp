/*
 * Maps linear progress to eased progress with closed-form curves that keep no state. ApplyEase
 * settles both ends itself, so the formulas only have to be right in between.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Sets how deep the back eases swing: InBack at t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at height 1, where the bounces hit. Each shift of t centres its
// parabola, so the second dips to 0.75 at t = 1.5 / 2.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Shape(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack: {
            // InBack mirrored: u runs from -1 to 0, so t = 0.5 gives about 1.088.
            const float u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // Pinned ends: a finished tween lands exactly on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return Shape(ease, t);
}

}  // namespace engine
