#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/CircleSweep.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace engine {

class Rigidbody2D;
struct PhysicsBody;

// A shape of its object's body: the Rigidbody2D on the same object, or a static body of its own
// when there is none. Disabling the component takes it out of the simulation and the queries at
// once. Shapes follow the object's scale.
class Collider2D : public Component {
  public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    Rigidbody2D* AttachedRigidbody() const;
    // The touches this collider has as of the last step, written into `out`; returns how many.
    int GetContacts(std::span<Contact> out) const;
    bool OverlapPoint(Vec2 point) const;

  protected:
    Collider2D() = default;
    explicit Collider2D(Vec2 offset) : offset_(offset) {}

    void OnActivate() override;
    void OnDeactivate() override;

    // Subclasses describe their shape; placement uses the body's last simulated transform.
    virtual b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const = 0;
    virtual void RefreshShape(b2Shape& shape) const = 0;
    virtual std::optional<SweepHit> Sweep(const CircleSweep& sweep) const = 0;
    virtual bool Contains(Vec2 point) const = 0;

    static b2Fixture* CreateFixtureWith(b2Body& body, const b2FixtureDef& def,
                                        const b2Shape& shape);
    // For subclasses: call after changing the geometry.
    void ShapeChanged();
    Vec2 Scale() const;        // the object's scale the shape is built for
    Vec2 ShapeOffset() const;  // offset in the body's frame, scaled
    Vec2 WorldCentre() const;  // the offset in the world
    float WorldAngle() const;  // radians

  private:
    friend class Physics2D;
    friend struct PhysicsBody;

    void Attach();

    bool trigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    PhysicsBody* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    uint32_t attachment_ = 0;  // grows every time a fixture is made, so stale contacts are known
};

}  // namespace engine
