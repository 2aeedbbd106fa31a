/*
 * Copies a Box2D contact, which may change after the callback, into plain data and then presents
 * it from either collider's side.
 */
#include "engine/physics/ContactCapture.h"

#include "engine/physics/Collider2D.h"

namespace engine {

Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

ContactData CaptureContact(b2Contact& contact) {
    b2Fixture& fa = *contact.GetFixtureA();
    b2Fixture& fb = *contact.GetFixtureB();
    ContactData data;
    data.a = ColliderOf(fa);
    data.b = ColliderOf(fb);
    data.trigger = fa.IsSensor() || fb.IsSensor();
    data.pointCount = contact.GetManifold()->pointCount;
    // Without points Box2D leaves the world manifold unfilled, so its normal must not be read;
    // sensor contacts end here.
    if (data.pointCount == 0) return data;
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    data.normal = FromB2(world.normal);
    for (int i = 0; i < data.pointCount; ++i) data.points[i] = FromB2(world.points[i]);
    return data;
}

// The stored normal points from A to B, so {1, 0} becomes {-1, 0} for A and stays {1, 0} for B.
Contact ContactFor(const ContactData& data, bool sideA) {
    Collider2D* own = sideA ? data.a : data.b;
    Collider2D* other = sideA ? data.b : data.a;
    return {own,         other,           &other->Object(),
            data.points, data.pointCount, sideA ? -data.normal : data.normal,
            data.trigger};
}

}  // namespace engine
