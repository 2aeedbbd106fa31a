/*
 * Runs the simulation step and the queries over a list of bodies shared by the components of each
 * object. A step syncs scene state into the bodies, lets Box2D advance, writes results back and
 * then delivers the contacts that Callbacks queued meanwhile. Queries take candidates from Box2D's
 * broad phase by bounding box and leave the exact test to the collider. Acquire and Release count
 * the users of a body, and the body's slot must match its index in bodies_.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/ContactCapture.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Weak.h"

namespace engine {
namespace {

// Live worlds, newest last; components join the newest.
std::vector<Physics2D*>& Worlds() {
    static std::vector<Physics2D*> worlds;
    return worlds;
}
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics2D::kLayerCount;
}

// Layer 5 gives 32; an invalid layer gives bit 0, matching the layer 0 that SyncTransforms lets it
// collide as.
uint32_t LayerBit(int layer) {
    return ValidLayer(layer) ? 1u << layer : 1u;
}

std::array<std::string, Physics2D::kLayerCount>& LayerNames() {
    static std::array<std::string, Physics2D::kLayerCount> names = [] {
        std::array<std::string, Physics2D::kLayerCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

// Acquire stores this pointer. The PhysicsBody is held by unique_ptr, so its address survives
// bodies_ growing or being reordered.
const PhysicsBody& BodyOf(b2Fixture& fixture) {
    return *reinterpret_cast<const PhysicsBody*>(fixture.GetBody()->GetUserData().pointer);
}

// Adapts a callable to Box2D's fixture query.
template <typename Visit>
class FixtureQuery : public b2QueryCallback {
  public:
    explicit FixtureQuery(Visit visit) : visit_(std::move(visit)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(*fixture);
        // Returning true asks Box2D for the next candidate, false ends the query; the visitor uses
        // the same convention.
        return !collider || visit_(*collider);  // a retired fixture is no collider's any more
    }

  private:
    Visit visit_;
};

}  // namespace

// A begun contact waiting for delivery. The references are weak because a handler for an earlier
// contact may destroy either collider before this one's turn.
struct Physics2D::PendingContact {
    Weak<Collider2D> a, b;
    uint32_t attachmentA = 0, attachmentB = 0;
    ContactData data;

    // Both colliders still have the fixtures the contact began between.
    bool Intact() const {
        const Collider2D* ca = a.Get();
        const Collider2D* cb = b.Get();
        return ca && cb && ca->fixture_ && cb->fixture_ && ca->attachment_ == attachmentA &&
               cb->attachment_ == attachmentB;
    }
};

// Records begin-contacts during the step (handlers run only after it) and filters pairs by the
// layer matrix. Box2D's own filter bits are 16 wide; the matrix needs 32 layers.
class Physics2D::Callbacks : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Callbacks(const std::array<uint32_t, kLayerCount>& masks) : masks_(masks) {}

    // Both colliders can be dereferenced here: Step syncs first, and that destroys the retired
    // fixtures whose collider would be null.
    void BeginContact(b2Contact* contact) override {
        const ContactData data = CaptureContact(*contact);
        pending.push_back({data.a, data.b, data.a->attachment_, data.b->attachment_, data});
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // With layers 2 and 5 this tests bit 5 of masks_[2]. filterLayer is kept within 0..31, so
        // both the index and the shift are in range.
        return (masks_[BodyOf(*a).filterLayer] >> BodyOf(*b).filterLayer) & 1u;
    }

    std::vector<PendingContact> pending;

  private:
    const std::array<uint32_t, kLayerCount>& masks_;
};

Physics2D::Physics2D()
    : callbacks_(std::make_unique<Callbacks>(masks_)),
      world_(std::make_unique<b2World>(b2Vec2{0, -9.81f})) {
    masks_.fill(kAllLayers);
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    Worlds().push_back(this);
}

Physics2D::~Physics2D() {
    // Components that outlive the world forget their bodies instead of touching freed ones.
    for (auto& body : bodies_) {
        // With its pointer null, a collider deactivated later returns early instead of calling
        // Release on a dead world.
        if (body->rigidbody) body->rigidbody->body_ = nullptr;
        body->ForEachCollider([](Collider2D& collider) {
            collider.body_ = nullptr;
            collider.fixture_ = nullptr;
        });
    }
    std::erase(Worlds(), this);
}

Physics2D* Physics2D::Current() {
    return Worlds().empty() ? nullptr : Worlds().back();
}

Vec2 Physics2D::Gravity() const {
    return FromB2(world_->GetGravity());
}

void Physics2D::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        LogError("[Physics2D] No layer pair {} / {}", a, b);
        return;
    }
    // Both rows are written to keep the matrix symmetric. For layers 1 and 3, bit 3 changes in
    // masks_[1] and bit 1 in masks_[3]. The bodies are merely marked here; the next SyncTransforms
    // refilters them.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    masks_[a] = collide ? masks_[a] | bitB : masks_[a] & ~bitB;
    masks_[b] = collide ? masks_[b] | bitA : masks_[b] & ~bitA;
    for (auto& body : bodies_)
        if (body->filterLayer == a || body->filterLayer == b) body->filterDirty = true;
}

bool Physics2D::GetLayerCollision(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && ((masks_[a] >> b) & 1u);
}

void Physics2D::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        LogError("[Physics2D] No layer {} to name {}", layer, name);
        return;
    }
    auto& names = LayerNames();
    // If layer 3 is "Enemy" and layer 5 takes that name, layer 3 becomes unnamed. Blanking comes
    // before the assignment, so giving a layer the name it already has works too.
    if (!name.empty()) std::replace(names.begin(), names.end(), name, std::string());
    names[layer] = std::move(name);
}

const std::string& Physics2D::LayerName(int layer) {
    static const std::string none;
    return ValidLayer(layer) ? LayerNames()[layer] : none;
}

int Physics2D::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Names on layers 0 and 3 give 1 | 8 = 9. Unknown names add no bit, so a list of nothing but
// unknown names gives 0, which Accepts matches to no layer.
uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            LogWarning("[Physics2D] Unknown layer name {}", name);
        else
            mask |= 1u << layer;
    }
    return mask;
}

void Physics2D::SyncTransforms() {
    bool refiltered = false;
    DropRetiredFixtures();
    for (auto& body : bodies_) {
        // Must precede Prepare, which looks at the body type to decide whether forces and axis
        // locks apply.
        if (body->motionDirty) body->ApplyMotion();
        const int layer = body->object->Layer();
        // The raw layer is compared, not filterLayer: an object on layer 40 stores 40 and filters
        // as 0, so the next sync sees no change and does not refilter it again.
        if (layer != body->layer || body->filterDirty) {
            if (!ValidLayer(layer))
                LogWarning("[Physics2D] {} is on layer {}; colliding as layer 0",
                           body->object->Name(), layer);
            body->layer = layer;
            body->filterLayer = ValidLayer(layer) ? layer : 0;
            body->Refilter();
            refiltered = true;
        }
        body->Prepare();
    }
    // Refiltered proxies would otherwise only be paired at the end of the coming step, a step
    // late. The contact manager is a member of our non-const world; only the accessor is const.
    if (refiltered) const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

void Physics2D::DropRetiredFixtures() {
    if (!fixturesRetired_) return;
    // Before any body is moved: each removed proxy is also looked for in Box2D's move buffer.
    for (auto& body : bodies_)
        if (body->retiring) body->DropRetired();
    fixturesRetired_ = false;
}

void Physics2D::Step(float dt) {
    SyncTransforms();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    // Runs before delivery, so contact handlers find the objects at their new positions.
    for (auto& body : bodies_) body->Finish();
    DeliverContacts();
}

void Physics2D::DeliverContacts() {
    std::vector<PendingContact> pending;
    // The list is taken out first: a handler that steps the world again appends to the callbacks'
    // own list, not to the one being looped over.
    pending.swap(callbacks_->pending);
    for (const PendingContact& contact : pending) {
        Deliver(contact, true);
        Deliver(contact, false);
    }
    pending.clear();
    callbacks_->pending.swap(pending);  // keeps the buffer's capacity
}

void Physics2D::Deliver(const PendingContact& pending, bool sideA) {
    // Also covers the second side: if A's handler switched a collider off, B's object hears
    // nothing. ContactFor dereferences both colliders, so this check has to come first.
    if (!pending.Intact()) return;
    const Contact contact = ContactFor(pending.data, sideA);
    SceneObject& object = contact.collider->Object();
    // Handlers may switch colliders off, destroy objects or add components: re-check every time.
    for (size_t i = 0; pending.Intact() && i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (component.IsActiveAndEnabled()) component.OnContact(contact);
    }
}

bool Physics2D::Accepts(const Collider2D& collider, const QueryFilter& filter) const {
    return &collider != filter.ignore && (filter.hitTriggers || !collider.IsTrigger()) &&
           (filter.layerMask & LayerBit(collider.Object().Layer()));
}

// The first accepted collider that contains the point ends the search. Where several overlap,
// which one is returned depends on Box2D's tree order, not on depth or layer.
PhysicsHit Physics2D::OverlapPoint(Vec2 point, QueryFilter filter) const {
    PhysicsHit hit;
    FixtureQuery query([&](Collider2D& collider) {
        if (!Accepts(collider, filter) || !collider.Contains(point)) return true;
        hit = {&collider, &collider.Object(), point, {}, 0, point};
        return false;
    });
    world_->QueryAABB(&query, b2AABB{ToB2(point), ToB2(point)});
    return hit;
}

PhysicsHit Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                 QueryFilter filter) const {
    // Normalizing makes distance a length in world units: direction {3, 4} with distance 10 ends
    // {6, 8} from the origin. A negative distance becomes 0, which leaves a test of the starting
    // circle alone.
    const CircleSweep sweep{origin, std::abs(radius), direction.Normalized(),
                            std::max(distance, 0.0f)};
    const Vec2 end = origin + sweep.direction * sweep.distance;
    // The box must enclose the whole swept circle, not just its centre's path. From {0, 0} to {6,
    // 8} with radius 0.5 it spans {-0.5, -0.5} to {6.5, 8.5}.
    const Vec2 grow{sweep.radius, sweep.radius};
    const b2AABB box{ToB2(Vec2{std::min(origin.x, end.x), std::min(origin.y, end.y)} - grow),
                     ToB2(Vec2{std::max(origin.x, end.x), std::max(origin.y, end.y)} + grow)};
    PhysicsHit best;
    float nearest = std::numeric_limits<float>::infinity();
    FixtureQuery query([&](Collider2D& collider) {
        if (!Accepts(collider, filter)) return true;
        const auto hit = collider.Sweep(sweep);
        // Candidates come in tree order, not by distance, so the query goes on after a hit and
        // keeps the nearest. On a tie the one found first stays.
        if (!hit || hit->distance >= nearest) return true;
        nearest = hit->distance;
        best = {&collider,   &collider.Object(), hit->point,
                hit->normal, hit->distance,      origin + sweep.direction * hit->distance};
        return true;
    });
    world_->QueryAABB(&query, box);
    return best;
}

int Physics2D::BodyCount() const {
    return world_->GetBodyCount();
}

// The body starts out static even for a rigidbody; ApplyMotion gives it its real type. Every
// Acquire must be matched by one Release, or the user count never reaches 0.
PhysicsBody* Physics2D::Acquire(SceneObject& object) {
    if (PhysicsBody* shared = PhysicsBody::Of(object)) {
        ++shared->users;
        return shared;
    }
    auto body = std::make_unique<PhysicsBody>();
    body->owner = this;
    body->object = &object;
    body->users = 1;
    body->slot = bodies_.size();
    body->layer = object.Layer();
    body->filterLayer = ValidLayer(body->layer) ? body->layer : 0;
    body->scale = object.LossyScale();
    body->objectPosition = object.Position();
    body->objectRotation = object.Rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(body->objectPosition);
    def.angle = body->objectRotation * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    body->body = world_->CreateBody(&def);
    // Read back from Box2D, because PushTransform compares exactly and must not take the starting
    // pose for movement.
    body->bodyPosition = body->body->GetPosition();
    body->bodyAngle = body->body->GetAngle();
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

void Physics2D::Release(PhysicsBody& body) {
    if (--body.users > 0) return;
    world_->DestroyBody(body.body);
    // Removal swaps the last body into the gap: releasing slot 1 of 4 moves body 3 to slot 1 and
    // updates its slot. The slot is copied first, and body is dangling once pop_back returns.
    const size_t slot = body.slot;
    std::swap(bodies_[slot], bodies_.back());
    bodies_[slot]->slot = slot;
    bodies_.pop_back();
}

}  // namespace engine
