#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct PhysicsBody;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

enum class Freeze : uint8_t {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    Rotation = 4,
    Position = PositionX | PositionY,
    All = Position | Rotation,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Includes(Freeze set, Freeze part) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(part)) == static_cast<uint8_t>(part);
}

// Puts its object under simulation; the object's colliders become this body's shapes. A dynamic
// body writes its simulated place back to the object after every step; moving the object by code
// teleports the body at the next step.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType type) : type_(type) {}

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Freezing takes hold at the next step, so contacts read right after freezing (in a contact
    // handler) are still there. Velocity along frozen axes reads zero at once. A body frozen in
    // everything ignores velocities and forces and stops moving bodies like a wall; like a
    // kinematic body, it does not touch other frozen, kinematic or static bodies.
    Freeze Constraints() const { return freeze_; }
    void SetConstraints(Freeze freeze);
    // Continuous collision against other dynamic bodies too (against the rest it is always on).
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    // Off: the body and its colliders leave the simulation and the queries.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // Impulse: the velocity changes by impulse / mass at once. Force: acts during the next step.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class Physics2D;
    friend struct PhysicsBody;

    bool Moves() const;           // dynamic, simulated and not frozen in everything
    Vec2 Unfrozen(Vec2 v) const;  // v without its frozen components

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    Freeze freeze_ = Freeze::None;
    bool bullet_ = false;
    bool simulated_ = true;
    Vec2 velocity_;  // held while there is no body; given to the body when it is made
    float angularVelocity_ = 0;
    Vec2 pendingForce_;
    PhysicsBody* body_ = nullptr;
};

}  // namespace engine
