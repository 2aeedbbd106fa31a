#pragma once
// Reading Box2D contacts into the engine's Contact. Internal to the physics sources.
#include <array>

#include "engine/physics/Box2DTypes.h"
#include "engine/physics/Contact.h"

namespace engine {

// A contact as Box2D knows it, from A's side of the manifold (normal from A to B).
struct ContactData {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    Vec2 normal;
    bool trigger = false;
};

Collider2D* ColliderOf(b2Fixture& fixture);
ContactData CaptureContact(b2Contact& contact);
// The contact as seen from collider a (sideA) or b.
Contact ContactFor(const ContactData& data, bool sideA);

}  // namespace engine
