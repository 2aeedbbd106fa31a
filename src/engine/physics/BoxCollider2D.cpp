/*
 * Gives Box2D the rectangle as a polygon and answers sweeps and point tests from the exact scaled
 * box. CreateFixture and later refreshes share RefreshShape, so both build the same shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DTypes.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

Vec2 BoxCollider2D::WorldHalfSize() const {
    const Vec2 s = Scale();
    return {std::abs(size_.x * s.x) * 0.5f, std::abs(size_.y * s.y) * 0.5f};
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def) const {
    b2PolygonShape shape;
    RefreshShape(shape);
    return CreateFixtureWith(body, def, shape);
}

void BoxCollider2D::RefreshShape(b2Shape& shape) const {
    // Box2D pads polygons with a skin; shrink the core so the padded surface is the box's edge.
    const Vec2 h = WorldHalfSize();
    // With Box2D's usual radius of 0.01, a half width of 0.5 gives a core of 0.49. The lower bound
    // keeps a very thin or zero-sized box from collapsing into an invalid polygon.
    const float hx = std::max(h.x - b2_polygonRadius, b2_linearSlop);
    const float hy = std::max(h.y - b2_polygonRadius, b2_linearSlop);
    static_cast<b2PolygonShape&>(shape).SetAsBox(hx, hy, ToB2(ShapeOffset()), 0);
}

std::optional<SweepHit> BoxCollider2D::Sweep(const CircleSweep& sweep) const {
    return SweepAgainstBox(sweep, WorldCentre(), WorldHalfSize(), WorldAngle());
}

bool BoxCollider2D::Contains(Vec2 point) const {
    // Turns the point back into the box's frame; Rotate takes degrees.
    const Vec2 local = Vec2::Rotate(point - WorldCentre(), -WorldAngle() * kRadToDeg);
    const Vec2 h = WorldHalfSize();
    return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y;
}

}  // namespace engine
