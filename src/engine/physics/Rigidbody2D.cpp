/*
 * Keeps a component's motion settings and hands them to the Box2D body that the object's colliders
 * share. Setters of lasting settings store the value first and pass it on if a body exists, so
 * changes made while switched off reach the body through ApplyMotion on activation. Velocities
 * live in the body while there is one and in the component otherwise. Forces gather in
 * pendingForce_ until the next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {
constexpr float kMinimumMass = 1e-4f;
}

void Rigidbody2D::OnActivate() {
    Physics2D* physics = Physics2D::Current();
    if (!physics) {
        LogWarning("[Physics2D] No physics world: {} is not simulated", Object().Name());
        return;
    }
    body_ = physics->Acquire(Object());
    body_->rigidbody = this;
    body_->ApplyMotion();
    // body_ is set by now, so both setters write the held velocities, less their frozen parts,
    // into the body.
    SetVelocity(velocity_);
    SetAngularVelocity(angularVelocity_);
    velocity_ = {};
    angularVelocity_ = 0;
}

void Rigidbody2D::OnDeactivate() {
    if (!body_) return;
    PhysicsBody& body = *body_;
    body_ = nullptr;
    pendingForce_ = {};
    // Cleared before ApplyMotion so that the body is treated as having no rigidbody; Release comes
    // last because the body is used until then.
    body.rigidbody = nullptr;
    // Only this component was switched off: the colliders stay, on a static body.
    if (body.users > 1 && Object().ActiveInHierarchy()) body.ApplyMotion();
    body.owner->Release(body);
}

void Rigidbody2D::SetType(BodyType type) {
    type_ = type;
    if (body_) body_->ApplyMotion();
}

void Rigidbody2D::SetMass(float mass) {
    // The negated comparison also catches NaN, which a plain mass < kMinimumMass would let through
    // to the division in AddForce.
    if (!(mass >= kMinimumMass)) {
        LogWarning("[Rigidbody2D] Mass {} of {} is too small; using {}", mass, Object().Name(),
                   kMinimumMass);
        mass = kMinimumMass;
    }
    mass_ = mass;
    if (body_) body_->UpdateMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetConstraints(Freeze freeze) {
    freeze_ = freeze;
    if (!body_) return;
    // freeze_ already holds the new value, so the getter drops frozen axes and writing back stops
    // the body there: (3, 4) under PositionX becomes (0, 4).
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
    body_->motionDirty = true;
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->body->SetBullet(bullet);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->body->SetEnabled(simulated);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    return Unfrozen(FromB2(body_->body->GetLinearVelocity()));
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity = Unfrozen(velocity);
    if (body_)
        body_->body->SetLinearVelocity(ToB2(velocity));
    else
        velocity_ = velocity;
}

float Rigidbody2D::AngularVelocity() const {
    if (Includes(freeze_, Freeze::Rotation)) return 0;
    if (!body_) return angularVelocity_;
    return body_->body->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (Includes(freeze_, Freeze::Rotation)) degreesPerSecond = 0;
    if (body_)
        body_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        angularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    if (!body_ || !Moves()) return;
    // An impulse is done on the velocity directly: the Box2D body may still be kinematic until
    // the next step applies an unfreeze made in the same frame.
    if (mode == ForceMode::Impulse)
        SetVelocity(Velocity() + force / mass_);
    else
        pendingForce_ += force;
}

bool Rigidbody2D::Moves() const {
    // With only Position frozen, 3 & 7 is 3 and not 7, so the body still counts as moving: it can
    // turn.
    return type_ == BodyType::Dynamic && !Includes(freeze_, Freeze::All) && simulated_;
}

Vec2 Rigidbody2D::Unfrozen(Vec2 v) const {
    if (Includes(freeze_, Freeze::PositionX)) v.x = 0;
    if (Includes(freeze_, Freeze::PositionY)) v.y = 0;
    return v;
}

}  // namespace engine
