/*
 * Ties a collider component to a Box2D fixture on the body that its object's physics components
 * share. Activation acquires that body and attaches a fixture; deactivation retires the fixture or
 * leaves it to go with the body, then gives the body back. Setters store the value first and
 * forward it if a fixture exists, so a value set while inactive reaches the next fixture through
 * Attach. WorldCentre and WorldAngle read the body without a check, so they need an attached
 * collider.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/ContactCapture.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void Collider2D::OnActivate() {
    Physics2D* physics = Physics2D::Current();
    if (!physics) {
        LogWarning("[Physics2D] No physics world: {} has no collider", Object().Name());
        return;
    }
    body_ = physics->Acquire(Object());
    Attach();
}

void Collider2D::Attach() {
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = trigger_;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = CreateFixture(*body_->body, def);
    // A contact recorded while this was 3 is dropped at delivery if the collider went off and on
    // in between, since the number is then 4.
    ++attachment_;
    // Adding a fixture with density makes Box2D recompute the mass from the shapes, so the
    // rigidbody's mass has to be put back.
    body_->UpdateMass();
}

void Collider2D::OnDeactivate() {
    if (!body_) return;
    PhysicsBody& body = *body_;
    // The last user takes the whole body, fixtures included; otherwise the fixture goes blind now
    // and Box2D drops it at the next step, so a cascade of colliders switching off stays cheap.
    if (body.users > 1) body.Retire(*fixture_);
    // Cleared before Release, which may free the PhysicsBody; the local reference is what still
    // reaches it.
    body_ = nullptr;
    fixture_ = nullptr;
    body.owner->Release(body);
}

b2Fixture* Collider2D::CreateFixtureWith(b2Body& body, const b2FixtureDef& def,
                                         const b2Shape& shape) {
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

void Collider2D::SetTrigger(bool trigger) {
    trigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    if (fixture_) fixture_->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (fixture_) fixture_->SetRestitution(bounciness);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return body_ ? body_->rigidbody : nullptr;
}

int Collider2D::GetContacts(std::span<Contact> out) const {
    if (!fixture_) return 0;
    int count = 0;
    for (b2ContactEdge* edge = body_->body->GetContactList(); edge && count < std::ssize(out);
         edge = edge->next) {
        b2Contact& contact = *edge->contact;
        const bool mineA = contact.GetFixtureA() == fixture_;
        if (!contact.IsTouching() || (!mineA && contact.GetFixtureB() != fixture_)) continue;
        // A retired fixture has no collider, and ContactFor would dereference the null.
        if (!ColliderOf(*(mineA ? contact.GetFixtureB() : contact.GetFixtureA()))) continue;
        out[count++] = ContactFor(CaptureContact(contact), mineA);
    }
    return count;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    return fixture_ && Contains(point);
}

void Collider2D::ShapeChanged() {
    if (!fixture_) return;
    RefreshShape(*fixture_->GetShape());
    // Re-placing the body refreshes the broad-phase boxes of the changed shape.
    b2Body& body = *body_->body;
    body.SetTransform(body.GetPosition(), body.GetAngle());
    body_->UpdateMass();
}

Vec2 Collider2D::Scale() const {
    return body_ ? body_->scale : Object().LossyScale();
}

// Offset {1, 2} at scale {2, 0.5} gives {2, 1}; rotation is left to WorldCentre.
Vec2 Collider2D::ShapeOffset() const {
    const Vec2 s = Scale();
    return {offset_.x * s.x, offset_.y * s.y};
}

Vec2 Collider2D::WorldCentre() const {
    return FromB2(body_->body->GetWorldPoint(ToB2(ShapeOffset())));
}

float Collider2D::WorldAngle() const {
    return body_->body->GetAngle();
}

}  // namespace engine
