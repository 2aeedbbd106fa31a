#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; its radius scales with the larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {})
        : Collider2D(offset), radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float WorldRadius() const;

  protected:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const override;
    void RefreshShape(b2Shape& shape) const override;
    std::optional<SweepHit> Sweep(const CircleSweep& sweep) const override;
    bool Contains(Vec2 point) const override;

  private:
    float radius_;
};

}  // namespace engine
