#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

// Offsets of a punch shake: a swing to the full punch, then swings back and forth that shrink
// evenly to nothing and last longer each time. `vibrato` is swings per second of the duration;
// `elasticity` (0..1) is how far the backward swings go past the start.
class PunchCurve {
  public:
    PunchCurve() = default;
    PunchCurve(Vec2 punch, float duration, int vibrato, float elasticity);

    // Offset from the start at `progress` (0..1) of the duration; each swing is eased by `ease`.
    Vec2 OffsetAt(float progress, Ease ease) const;

  private:
    Vec2 SwingEnd(int swing) const;
    float SwingStart(int swing) const;

    Vec2 punch_;
    int swings_ = 2;
    float elasticity_ = 1;
};

}  // namespace engine
