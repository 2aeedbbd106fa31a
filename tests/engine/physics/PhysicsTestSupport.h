/*
 * Shared base for the physics tests: a fixture that owns a harness and builds balls and boxes in
 * its world, and a component that logs the contacts its object receives. Tests create objects,
 * attach logs, then advance time with Frames and read the entries.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace physics_test {

using engine::Vec2;

// Keeps every contact its object receives, with the frame it came in, and can act on it.
class ContactLog : public engine::Component {
  public:
    struct Entry {
        // A copy, since the handler's argument is only lent for the call. The object and collider
        // pointers inside it are valid only while those objects live.
        engine::Contact contact;
        int64_t frame;
        Vec2 ownPosition;  // where the object stood when the handler ran
    };
    std::vector<Entry> entries;
    std::function<void(const engine::Contact&)> onContact;

  protected:
    void OnContact(const engine::Contact& contact) override {
        entries.push_back({contact, engine::Time::FrameCount(), Object().Position()});
        // Runs after the entry is stored, so a callback can already find its own contact in the
        // log. Nothing follows it, because a callback may change or destroy objects.
        if (onContact) onContact(contact);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // Must stay the first member: the two references below are initialised from it.
    engine::testing::Harness harness;
    engine::World& world = harness.GetWorld();
    engine::Physics2D& physics = harness.GetEngine().Physics();

    engine::SceneObject& Ball(Vec2 at, float radius = 0.5f, const std::string& name = "ball") {
        engine::SceneObject& object = world.CreateObject(name);
        object.SetPosition(at);
        object.AddComponent<engine::Rigidbody2D>();
        object.AddComponent<engine::CircleCollider2D>(radius);
        return object;
    }

    engine::SceneObject& Box(Vec2 at, Vec2 size, const std::string& name = "box") {
        engine::SceneObject& object = world.CreateObject(name);
        object.SetPosition(at);
        // No Rigidbody2D is added, so a box stays where it is put, and Body must not be called on
        // it until a test adds one.
        object.AddComponent<engine::BoxCollider2D>(size);
        return object;
    }

    static engine::Rigidbody2D& Body(engine::SceneObject& object) {
        return *object.GetComponent<engine::Rigidbody2D>();
    }
    static engine::Collider2D& Shape(engine::SceneObject& object) {
        return *object.GetComponent<engine::Collider2D>();
    }
    // Adds the log on first use and returns the same one afterwards, so a test may call it again
    // to read the entries.
    static ContactLog& Log(engine::SceneObject& object) {
        auto* log = object.GetComponent<ContactLog>();
        return log ? *log : *object.AddComponent<ContactLog>();
    }

    // One frame of exactly one fixed step.
    void Frames(int count) { harness.Step(count, engine::Time::FixedDeltaTime()); }
};

}  // namespace physics_test
