#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsQuery.h"

class b2World;

namespace engine {

class Collider2D;
class SceneObject;
struct PhysicsBody;

// The 2D physics world on Box2D. Each object with a Rigidbody2D or a collider owns one body.
// An object's layer (0..31) is its collision category; the layer matrix says which pairs touch.
// Step order: scene state is pushed in (code moves, layer and freeze changes), Box2D steps, moving
// bodies write back to their objects, then the contacts that began are handed to OnContact.
// Queries see the bodies where the last step (or SyncTransforms) left them, with the objects'
// current layers.
class Physics2D {
  public:
    static constexpr int kLayerCount = 32;

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The world components join when they become active: the newest one alive, or null.
    static Physics2D* Current();

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // Symmetric; a change applies to bodies already touching at the next step.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // Layer names, shared by every world. A name belongs to one layer; naming another layer
    // with it moves it there.
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerName(int layer);
    static int NameToLayer(std::string_view name);  // -1 if no layer has this name
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    void Step(float dt);
    // Pushes objects moved by code (and pending layer and freeze changes) into the bodies now,
    // for a query that must see them before the next step.
    void SyncTransforms();

    // A collider containing `point`.
    PhysicsHit OverlapPoint(Vec2 point, QueryFilter filter = {}) const;
    // The first collider a circle of `radius` meets moving from `origin` along `direction` for up
    // to `distance`. A collider the circle already overlaps is hit at distance 0.
    PhysicsHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                          QueryFilter filter = {}) const;

    int BodyCount() const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend struct PhysicsBody;
    class Callbacks;
    struct PendingContact;

    // The body the object's physics components share; made (static) by the first of them.
    PhysicsBody* Acquire(SceneObject& object);
    void Release(PhysicsBody& body);
    bool Accepts(const Collider2D& collider, const QueryFilter& filter) const;
    void DropRetiredFixtures();
    void DeliverContacts();
    void Deliver(const PendingContact& pending, bool sideA);

    std::array<uint32_t, kLayerCount> masks_;
    std::unique_ptr<Callbacks> callbacks_;  // outlives the world that calls it
    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    bool fixturesRetired_ = false;  // some body holds fixtures of switched-off colliders
};

}  // namespace engine
