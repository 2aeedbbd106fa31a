#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathKind { Linear, CatmullRom };

// A path through waypoints, walked at constant speed by fraction of its length.
// Catmull-Rom curves are measured over a fixed number of subdivisions per segment.
class TweenPath {
  public:
    static constexpr int kSubdivisions = 10;

    // The path starts at `start`; a first point equal to it is not repeated.
    void Build(Vec2 start, std::span<const Vec2> points, PathKind kind);

    // The point at `fraction` of the length, clamped to [0, 1].
    Vec2 PointAt(float fraction) const;
    float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    const std::vector<Vec2>& Waypoints() const { return waypoints_; }

  private:
    Vec2 CurvePoint(float u) const;
    Vec2 Sample(int index) const;
    int SampleCount() const;

    PathKind kind_ = PathKind::Linear;
    std::vector<Vec2> waypoints_;
    std::vector<float> lengths_;  // cumulative length at each sample
};

}  // namespace engine
