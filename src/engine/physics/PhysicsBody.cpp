/*
 * Keeps one Box2D body in step with its scene object and with the components that share it. Before
 * a step, ApplyMotion brings over changed rigidbody settings and Prepare pulls the object's
 * transform and queued force; after it, Finish corrects frozen axes and pushes the pose back. Two
 * remembered poses, the object's and Box2D's, show which side moved, so neither copy triggers the
 * other. Changes to fixtures or body type end in UpdateMass, because Box2D recomputes mass from
 * the shapes.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/ContactCapture.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

b2BodyType Box2DType(const Rigidbody2D* rigidbody) {
    if (!rigidbody) return b2_staticBody;
    switch (rigidbody->Type()) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    // Frozen in everything: moves only by code, and pushes dynamic bodies like a wall.
    return Includes(rigidbody->Constraints(), Freeze::All) ? b2_kinematicBody : b2_dynamicBody;
}

// Freeze::All is left out because such a body is kinematic and needs no correction after the step.
bool FrozenAlongAnAxis(const Rigidbody2D* rigidbody) {
    if (!rigidbody) return false;
    const Freeze f = rigidbody->Constraints();
    return !Includes(f, Freeze::All) &&
           (Includes(f, Freeze::PositionX) || Includes(f, Freeze::PositionY));
}

}  // namespace

// Components without a body are passed over, including the one now activating, so null means that
// none has joined yet and Acquire must create the body.
PhysicsBody* PhysicsBody::Of(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get());
            rigidbody && rigidbody->body_)
            return rigidbody->body_;
        if (auto* collider = dynamic_cast<Collider2D*>(component.get());
            collider && collider->body_)
            return collider->body_;
    }
    return nullptr;
}

void PhysicsBody::ApplyMotion() {
    const Rigidbody2D* rb = rigidbody;
    const b2BodyType type = Box2DType(rb);
    if (body->GetType() != type) body->SetType(type);
    body->SetFixedRotation(rb && Includes(rb->Constraints(), Freeze::Rotation));
    body->SetBullet(rb && rb->IsBullet());
    body->SetGravityScale(rb ? rb->GravityScale() : 1);
    body->SetEnabled(!rb || rb->Simulated());
    // A kinematic body keeps moving at whatever velocity it has, so one frozen while falling would
    // drift on without this.
    if (rb && Includes(rb->Constraints(), Freeze::All)) {
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // Comes after SetType and SetFixedRotation, as both can make Box2D recompute the mass.
    UpdateMass();
    motionDirty = false;
}

void PhysicsBody::UpdateMass() {
    if (body->GetType() != b2_dynamicBody) return;
    // Shapes have density 1, so Box2D gives the centre and the inertia's shape; scale to the mass.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    const float mass = rigidbody ? rigidbody->Mass() : 1;
    // Shapes of total mass 2 under a rigidbody of mass 6 get their inertia multiplied by 3. With
    // no dense fixture left the shape mass is 0, and the check avoids dividing by it.
    if (data.mass > 0) data.I *= mass / data.mass;
    data.mass = mass;
    body->SetMassData(&data);
}

void PhysicsBody::Refilter() {
    // Box2D rechecks the existing contacts of each fixture and looks for new pairs, so both
    // allowing and forbidding a layer pair take effect.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    filterDirty = false;
}

// A zero pointer hides the fixture from queries and contact lists, and zero density takes it out
// of the mass. Box2D still holds it until DropRetired, which the two flags request.
void PhysicsBody::Retire(b2Fixture& fixture) {
    fixture.GetUserData().pointer = 0;
    fixture.SetDensity(0);
    retiring = true;
    owner->fixturesRetired_ = true;
    UpdateMass();
}

void PhysicsBody::DropRetired() {
    for (b2Fixture* f = body->GetFixtureList(); f;) {
        // Read before DestroyFixture, which frees f.
        b2Fixture* next = f->GetNext();
        if (!ColliderOf(*f)) body->DestroyFixture(f);
        f = next;
    }
    retiring = false;
    UpdateMass();
}

void PhysicsBody::Prepare() {
    // First, so that the position held for a frozen axis is the one code just set, not the one
    // before the move.
    PullTransform();
    if (!rigidbody || body->GetType() != b2_dynamicBody) return;
    Rigidbody2D& rb = *rigidbody;
    if (rb.pendingForce_ != Vec2{}) {
        body->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
        rb.pendingForce_ = {};
    }
    if (FrozenAlongAnAxis(rigidbody)) {
        heldPosition = body->GetPosition();
        body->SetLinearVelocity(ToB2(rb.Unfrozen(FromB2(body->GetLinearVelocity()))));
    }
}

void PhysicsBody::Finish() {
    if (body->GetType() == b2_staticBody) return;
    if (body->GetType() == b2_dynamicBody && FrozenAlongAnAxis(rigidbody)) {
        // Box2D has no per-axis lock: undo the step's motion along the frozen axis.
        const Freeze f = rigidbody->Constraints();
        // With X frozen, a body held at {2, 5} that the step took to {2.3, 4.9} goes back to {2,
        // 4.9}.
        b2Vec2 p = body->GetPosition();
        if (Includes(f, Freeze::PositionX)) p.x = heldPosition.x;
        if (Includes(f, Freeze::PositionY)) p.y = heldPosition.y;
        if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(ToB2(rigidbody->Unfrozen(FromB2(body->GetLinearVelocity()))));
    }
    PushTransform();
}

void PhysicsBody::PullTransform() {
    const Vec2 objectScale = object->LossyScale();
    const bool rescaled = objectScale != scale;
    if (rescaled) {
        // Stored before Reshape, since Collider2D::Scale() reads it for attached colliders. A
        // rescale also skips the early return below, so SetTransform refreshes the broad-phase
        // boxes of the new shapes.
        scale = objectScale;
        Reshape();
    }
    const Vec2 position = object->Position();
    const float rotation = object->Rotation();
    // Exact comparison on purpose: write-back stores what the object reads, so only real moves
    // by code differ. Most grid bodies move every frame; SetTransform only re-inserts a proxy
    // that leaves its fattened box.
    if (!rescaled && position == objectPosition && rotation == objectRotation) return;
    objectPosition = position;
    objectRotation = rotation;
    body->SetTransform(ToB2(position), rotation * kDegToRad);
    // Recorded so that PushTransform does not mistake this move for simulated motion and write it
    // back to the object.
    bodyPosition = body->GetPosition();
    bodyAngle = body->GetAngle();
    // A teleported dynamic body must not stay asleep in mid-air; kinematic and static bodies are
    // woken by Box2D when something touches them.
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
}

void PhysicsBody::PushTransform() {
    const b2Vec2 position = body->GetPosition();
    const float angle = body->GetAngle();
    // A body that did not move, such as a sleeping one, leaves its object untouched.
    if (position == bodyPosition && angle == bodyAngle) return;
    bodyPosition = position;
    bodyAngle = angle;
    object->SetPosition(FromB2(position));
    object->SetRotation(angle * kRadToDeg);
    // Read back rather than copied from position and angle: rounding on the way through the object
    // would look like a move by code at the next PullTransform and keep waking the body.
    objectPosition = object->Position();
    objectRotation = object->Rotation();
}

void PhysicsBody::Reshape() {
    ForEachCollider(
        [](Collider2D& collider) { collider.RefreshShape(*collider.fixture_->GetShape()); });
    // Doubling both scales gives a box four times the area and so four times the density-1 mass;
    // this restores the rigidbody's own mass.
    UpdateMass();
}

}  // namespace engine
