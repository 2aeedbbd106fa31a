#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Vec2;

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
    ExpectNear(child.Position(), {10, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0});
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
    child.SetParent(&b, true);
    ExpectNear(child.Position(), {4, 5});
    const Vec2 localUnderB = child.LocalPosition();
    child.SetParent(&a, false);
    ExpectNear(child.LocalPosition(), localUnderB);
    ExpectNear(child.Position(), a.Position() + localUnderB);
}

TEST(TransformTest, ParentingUnderOwnChildIsRefused) {
    engine::testing::Harness harness;
    engine::testing::LogCapture log;
    auto& world = harness.GetWorld();
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(log.Contains("cannot be parented under its own child"));
}

}  // namespace
