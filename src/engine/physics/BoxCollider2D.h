/*
 * Declares a rectangular collider that keeps an unscaled size and supplies the shape, sweep and
 * point test its base class asks for.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset, turning with its object.
class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {})
        : Collider2D(offset), size_(size) {}

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    Vec2 WorldHalfSize() const;

  protected:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const override;
    void RefreshShape(b2Shape& shape) const override;
    std::optional<SweepHit> Sweep(const CircleSweep& sweep) const override;
    bool Contains(Vec2 point) const override;

  private:
    // Before scaling. It may be negative, as WorldHalfSize takes absolute values.
    Vec2 size_;
};

}  // namespace engine
