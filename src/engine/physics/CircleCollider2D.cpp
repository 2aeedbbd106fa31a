/*
 * Gives Box2D a circle and answers sweeps and point tests with the same scaled radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DTypes.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// Signs are dropped, so mirrored objects work: radius 0.5 at scale (2, -3) gives 1.5.
float CircleCollider2D::WorldRadius() const {
    const Vec2 s = Scale();
    return std::abs(radius_) * std::max(std::abs(s.x), std::abs(s.y));
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def) const {
    b2CircleShape shape;
    RefreshShape(shape);
    return CreateFixtureWith(body, def, shape);
}

void CircleCollider2D::RefreshShape(b2Shape& shape) const {
    // The cast is unchecked, so the caller must pass a circle shape.
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(ShapeOffset());
    circle.m_radius = WorldRadius();
}

std::optional<SweepHit> CircleCollider2D::Sweep(const CircleSweep& sweep) const {
    return SweepAgainstCircle(sweep, WorldCentre(), WorldRadius());
}

bool CircleCollider2D::Contains(Vec2 point) const {
    const float r = WorldRadius();
    // Compares squares to avoid a root; the edge counts as inside.
    return (point - WorldCentre()).LengthSquared() <= r * r;
}

}  // namespace engine
