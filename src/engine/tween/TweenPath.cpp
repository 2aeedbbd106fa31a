/*
 * Turns waypoints into a table of cumulative lengths, then uses it to convert a fraction of the
 * length into a position. Build has to run before PointAt, since it supplies the waypoints and the
 * table. Straight paths have one sample per waypoint; curves are sampled more finely, and both go
 * through the same lookup.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool SamePoint(Vec2 a, Vec2 b) {
    constexpr float kEpsilon = 1e-5f;
    return std::abs(a.x - b.x) < kEpsilon && std::abs(a.y - b.y) < kEpsilon;
}

// Passes through b at t = 0 and c at t = 1; a and d only shape the tangents.
Vec2 CatmullRom(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return ((b * 2) + (c - a) * t + (a * 2 - b * 5 + c * 4 - d) * t2 +
            (b * 3 - a - c * 3 + d) * t3) *
           0.5f;
}

}  // namespace

void TweenPath::Build(Vec2 start, std::span<const Vec2> points, PathKind kind) {
    kind_ = kind;
    waypoints_.clear();
    waypoints_.push_back(start);
    // A repeated start would add a segment of no length and distort the curve's first tangent.
    const bool startsHere = !points.empty() && SamePoint(points.front(), start);
    waypoints_.insert(waypoints_.end(), points.begin() + (startsHere ? 1 : 0), points.end());

    // Entry i belongs to sample i, so the table begins with 0. Three waypoints give 3 entries when
    // linear and 21 when curved.
    lengths_.assign(1, 0.0f);
    for (int i = 1; i < SampleCount(); ++i)
        lengths_.push_back(lengths_.back() + Vec2::Distance(Sample(i - 1), Sample(i)));
}

int TweenPath::SampleCount() const {
    const int segments = static_cast<int>(waypoints_.size()) - 1;
    return kind_ == PathKind::Linear ? segments + 1 : segments * kSubdivisions + 1;
}

Vec2 TweenPath::Sample(int index) const {
    if (kind_ == PathKind::Linear) return waypoints_[index];
    return CurvePoint(static_cast<float>(index) / static_cast<float>(SampleCount() - 1));
}

Vec2 TweenPath::CurvePoint(float u) const {
    const int last = static_cast<int>(waypoints_.size()) - 1;
    // At u = 1 the product equals `last`, which has no segment after it; the clamp selects the
    // final segment with t = 1. At least two waypoints are needed.
    const int segment = std::min(static_cast<int>(u * last), last - 1);
    const float t = u * last - segment;
    const Vec2 b = waypoints_[segment], c = waypoints_[segment + 1];
    // Mirrored phantom points beyond both ends.
    const Vec2 a = segment > 0 ? waypoints_[segment - 1] : b * 2 - c;
    const Vec2 d = segment + 2 <= last ? waypoints_[segment + 2] : c * 2 - b;
    return CatmullRom(a, b, c, d, t);
}

Vec2 TweenPath::PointAt(float fraction) const {
    // A path of one waypoint has no segment to search and stays at that point.
    if (lengths_.size() < 2 || fraction >= 1) return waypoints_.back();
    if (fraction <= 0) return waypoints_.front();
    const float distance = fraction * Length();
    // Finds the first sample beyond the distance. The table starts at 0, so the index is at least
    // 1 and `prev` is valid. With lengths 0, 2, 10 and fraction 0.5, distance 5 lies 0.375 into
    // the second segment.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const int next =
        std::min(static_cast<int>(above - lengths_.begin()), static_cast<int>(lengths_.size()) - 1);
    const int prev = next - 1;
    const float span = lengths_[next] - lengths_[prev];
    // Coinciding samples give a span of 0, which must not be divided by.
    const float within = span > 0 ? (distance - lengths_[prev]) / span : 0;
    if (kind_ == PathKind::Linear) return Vec2::Lerp(waypoints_[prev], waypoints_[next], within);
    // Blends the curve parameter between two samples, so speed is even only to the precision of
    // the subdivisions.
    return CurvePoint((prev + within) / static_cast<float>(SampleCount() - 1));
}

}  // namespace engine
