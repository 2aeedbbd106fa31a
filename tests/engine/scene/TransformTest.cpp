/*
 * Checks how an object's world placement follows from the local position, rotation and scale of
 * itself and its ancestors, and what reparenting does to it. A local point is scaled, turned
 * counter-clockwise in degrees and then moved; the inverse undoes these steps in reverse. A table
 * of changes runs against a small hierarchy whose placements have already been read, with a fresh
 * harness for each row. The last test covers the refusal of a parent loop.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Vec2;

// Compares with a tolerance, since a quarter turn goes through floating-point trigonometry and
// rarely lands on exact values.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(TransformTest, ChildPositionFollowsParentTranslationRotationAndScale) {
    engine::testing::Harness harness;
    auto& world = harness.GetWorld();
    auto& parent = world.CreateObject("parent");
    parent.SetLocalPosition({10, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2});
    auto& child = world.CreateObject("child", &parent);
    child.SetLocalPosition({1, 0});
    // The local point (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by
    // (10, 0) to (10, 2).
    ExpectNear(child.Position(), {10, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0});
    // Setting a world position works backwards: (10, 4) less (10, 0) is (0, 4), turned back it is
    // (4, 0), and halved it is (2, 0).
    child.SetPosition({10, 4});
    ExpectNear(child.LocalPosition(), {2, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    engine::testing::Harness harness;
    auto& world = harness.GetWorld();
    auto& a = world.CreateObject("a");
    a.SetLocalPosition({3, 4});
    auto& b = world.CreateObject("b");
    b.SetLocalPosition({-1, 1});
    b.SetLocalScale({0.5f, 0.5f});
    auto& child = world.CreateObject("child", &a);
    child.SetLocalPosition({1, 1});
    // True keeps the world position (3, 4) + (1, 1) = (4, 5) and recomputes the local one: (4, 5)
    // less (-1, 1) is (5, 4), and divided by the scale 0.5 it is (10, 8).
    child.SetParent(&b, true);
    ExpectNear(child.Position(), {4, 5});
    const Vec2 localUnderB = child.LocalPosition();
    // False keeps the local position instead, so the child jumps to (3, 4) + (10, 8) = (13, 12).
    child.SetParent(&a, false);
    ExpectNear(child.LocalPosition(), localUnderB);
    ExpectNear(child.Position(), a.Position() + localUnderB);
}

// A grandchild's world placement, once read, follows every later change above it.
TEST(TransformTest, ReadPlacementsFollowLaterChangesAbove) {
    struct Hierarchy {
        engine::SceneObject& root;
        engine::SceneObject& parent;
        engine::SceneObject& child;
        engine::SceneObject& other;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and reach the
        // objects only through the Hierarchy argument.
        void (*change)(Hierarchy&);
        // This and the next two fields are the child's expected world placement after the change.
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    const Case cases[] = {
        {"nothing changes", [](Hierarchy&) {}, {11, 1}, 0, {1, 1}},
        {"root moved",
         [](Hierarchy& h) {
             h.root.SetLocalPosition({20, 0});
         },
         {21, 1},
         0,
         {1, 1}},
        {"root moved in the world",
         [](Hierarchy& h) {
             // The root has no parent, so its world and local positions agree, and the child lands
             // at (0, 5) + (1, 1) = (1, 6).
             h.root.SetPosition({0, 5});
         },
         {1, 6},
         0,
         {1, 1}},
        {"parent turned", [](Hierarchy& h) { h.parent.SetLocalRotation(90); }, {9, 1}, 90, {1, 1}},
        {"parent turned in the world",
         [](Hierarchy& h) { h.parent.SetRotation(-90); },
         {11, -1},
         -90,
         {1, 1}},
        {"root scaled",
         [](Hierarchy& h) {
             // The child's offset (1, 1) is stretched to (2, 3), and the unscaled root position
             // (10, 0) is added, giving (12, 3).
             h.root.SetLocalScale({2, 3});
         },
         {12, 3},
         0,
         {2, 3}},
        {"parent moved under another root",
         [](Hierarchy& h) { h.parent.SetParent(&h.other, false); },
         {-4, 1},
         0,
         {1, 1}},
        {"child moved under another root, kept where it is",
         [](Hierarchy& h) { h.child.SetParent(&h.other, true); },
         {11, 1},
         0,
         {1, 1}},
        {"child taken out of its parent, kept where it was",
         [](Hierarchy& h) {
             // Once detached, the child must ignore its former root, so the move that follows
             // leaves it at (11, 1).
             h.child.SetParent(nullptr, true);
             h.root.SetLocalPosition({50, 50});
         },
         {11, 1},
         0,
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness harness;
        auto& world = harness.GetWorld();
        Hierarchy h{world.CreateObject("root"), world.CreateObject("parent"),
                    world.CreateObject("child"), world.CreateObject("other")};
        h.parent.SetParent(&h.root, false);
        h.child.SetParent(&h.parent, false);
        h.root.SetLocalPosition({10, 0});
        h.child.SetLocalPosition({1, 1});
        // A separate root with an offset of its own: the child's (1, 1) under it comes to (-4, 1)
        // when local values are kept.
        h.other.SetLocalPosition({-5, 0});
        // Read first, so that anything kept from before the change would show.
        ExpectNear(h.child.Position(), {11, 1});
        EXPECT_FLOAT_EQ(h.child.Rotation(), 0);
        ExpectNear(h.child.LossyScale(), {1, 1});
        c.change(h);
        ExpectNear(h.child.Position(), c.position);
        EXPECT_NEAR(h.child.Rotation(), c.rotation, 1e-4f);
        ExpectNear(h.child.LossyScale(), c.scale);
        // The child's local origin must map to its world position and back, so both point
        // conversions are held to the changed placement as well.
        ExpectNear(h.child.TransformPoint({0, 0}), c.position);
        ExpectNear(h.child.InverseTransformPoint(c.position), {0, 0});
    }
}

TEST(TransformTest, ParentingUnderOwnChildIsRefused) {
    engine::testing::Harness harness;
    engine::testing::LogCapture log;
    auto& world = harness.GetWorld();
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a);
    // b already hangs under a, so accepting this would close a loop. The refusal leaves both
    // parent links as they were and logs a message.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(log.Contains("cannot be parented under its own child"));
}

}  // namespace
