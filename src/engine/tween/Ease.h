#pragma once

namespace engine {

// Shapes of a tween's progress over time.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t in [0, 1]; exactly 0 at 0 and 1 at 1. Back eases
// overshoot in between.
float ApplyEase(Ease ease, float t);

}  // namespace engine
