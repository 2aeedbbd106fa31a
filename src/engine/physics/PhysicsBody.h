#pragma once
// One Box2D body bound to one scene object, shared by the object's Rigidbody2D and colliders.
// Internal to the physics sources.
#include <cstddef>

#include "engine/physics/Box2DTypes.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Physics2D;
class Rigidbody2D;

struct PhysicsBody {
    Physics2D* owner = nullptr;
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: a static holder of colliders
    int users = 0;                     // the live components sharing it
    size_t slot = 0;                   // index in the world's body list
    int layer = 0;                     // the object's layer when the fixtures were last filtered
    int filterLayer = 0;               // that layer, made valid
    bool filterDirty = false;          // the layer matrix changed under it
    bool motionDirty = false;          // freezing changed; applied at the next step
    bool retiring = false;             // holds fixtures of switched-off colliders
    Vec2 scale{1, 1};                  // the object's scale the shapes were built for
    // The object's world transform and the body's when the two last agreed.
    Vec2 objectPosition;
    float objectRotation = 0;
    b2Vec2 bodyPosition{0, 0};
    float bodyAngle = 0;
    b2Vec2 heldPosition{0, 0};  // where a body frozen along one axis was before the step

    // The object's components own the body; find the one they share, if any.
    static PhysicsBody* Of(const SceneObject& object);

    // Type, fixed rotation, bullet, gravity scale, simulation and mass from the rigidbody.
    void ApplyMotion();
    void UpdateMass();
    void Refilter();
    // A switched-off collider's fixture: no longer a collider's, weightless, gone at the next step.
    void Retire(b2Fixture& fixture);
    void DropRetired();
    // Before a step: code moves and scale changes go into the body, forces are applied.
    void Prepare();
    // After a step: axis freezing is enforced and a moved body writes back to its object.
    void Finish();

    template <typename F>
    void ForEachCollider(F&& visit) const {
        for (const auto& component : object->Components())
            if (auto* collider = dynamic_cast<Collider2D*>(component.get());
                collider && collider->body_ == this)
                visit(*collider);
    }

  private:
    void PullTransform();
    void PushTransform();
    void Reshape();
};

}  // namespace engine
