/*
 * Checks how rigid bodies turn gravity, mass, forces, constraints and on/off switches into motion,
 * and how the result gets back to the scene object. A frame here is one step of 1/60 second, so
 * Frames(60) is a second, and the expected values follow from that. Impulses and velocities change
 * the body at once, while a plain force waits for the next step. Tests that need straight, even
 * motion turn gravity off first; those on pooling compare the world's body count before and after,
 * as a leaked body would show there.
 */
#include <cmath>

#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::ForceMode;
using engine::Freeze;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, DynamicCircleFallsAndComesToRestOnAStaticBox) {
    Box({0, 0}, {10, 1}, "ground");
    auto& ball = Ball({0, 5});
    Frames(30);
    // Half a second of free fall: 5 - g t^2 / 2, give or take the integrator's one step.
    EXPECT_NEAR(ball.Position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    // After half a second the speed is about 9.81 × 0.5 = 4.9 downwards, and the ball has not yet
    // met the ground.
    EXPECT_LT(Body(ball).Velocity().y, -4.5f);
    Frames(150);
    EXPECT_NEAR(ball.Position().y, 1.0f, 0.02f) << "resting on the box's top face at y = 0.5";
    EXPECT_NEAR(Body(ball).Velocity().y, 0, 0.05f);
}

TEST_F(RigidbodyTest, GravityScaleScalesTheFall) {
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto& ball = Ball({scale * 10, 0});
        Body(ball).SetGravityScale(scale);
        Frames(60);
        // The tolerance shrinks with the scale, so a ball with scale 0 must stay put almost
        // exactly.
        EXPECT_NEAR(-ball.Position().y, 0.5f * 9.81f * scale, 0.1f * scale + 1e-5f);
        // Removed at once, without waiting for a frame, so that the next pass starts with an empty
        // world.
        world.DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    physics.SetGravity({0, 0});
    for (float mass : {1.0f, 2.5f}) {
        SCOPED_TRACE(mass);
        auto& ball = Ball({0, 0});
        Body(ball).SetMass(mass);
        Body(ball).AddForce({3, 4}, ForceMode::Impulse);
        // Read before any step: an impulse shows in the velocity immediately. With mass 2.5, {3,
        // 4} gives 1.2 and 1.6, and one frame then moves the ball 1.2 / 60 = 0.02 along x.
        EXPECT_FLOAT_EQ(Body(ball).Velocity().x, 3 / mass);
        EXPECT_FLOAT_EQ(Body(ball).Velocity().y, 4 / mass);
        Frames(1);
        EXPECT_NEAR(ball.Position().x, 3 / mass / 60, 1e-5f);
        world.DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, ForceActsDuringTheNextStep) {
    physics.SetGravity({0, 0});
    auto& ball = Ball({0, 0});
    Body(ball).SetMass(2);
    // Without a mode this is a force, not an impulse, so the velocity stays 0 until the step adds
    // 6 / 2 / 60 = 0.05.
    Body(ball).AddForce({6, 0});
    EXPECT_EQ(Body(ball).Velocity().x, 0);
    Frames(1);
    EXPECT_NEAR(Body(ball).Velocity().x, 6.0f / 2 / 60, 1e-5f);
    Frames(1);
    EXPECT_NEAR(Body(ball).Velocity().x, 6.0f / 2 / 60, 1e-5f) << "a force lasts one step";
}

TEST_F(RigidbodyTest, FrozenBodyStaysWhenHitWhileTheOtherBouncesOff) {
    physics.SetGravity({0, 0});
    auto& wall = Ball({0, 0}, 0.5f, "frozen");
    Body(wall).SetConstraints(Freeze::All);
    // The centres touch at x = -1, 2 units away, which takes a third of a second at speed 6. The
    // rest of the 60 frames carries the shot back to the left.
    auto& shot = Ball({-3, 0}, 0.5f, "shot");
    Shape(shot).SetBounciness(1);
    Body(shot).SetVelocity({6, 0});
    Frames(1);
    // Either of these two calls would move the body if its constraints were ignored; the exact
    // zero position at the end shows that neither was kept for later.
    Body(wall).AddForce({50, 0}, ForceMode::Impulse);
    Body(wall).SetVelocity({3, 3});
    EXPECT_EQ(Body(wall).Velocity(), Vec2{}) << "a body frozen in everything takes no velocity";
    Frames(60);
    EXPECT_EQ(wall.Position(), Vec2{});
    EXPECT_LT(Body(shot).Velocity().x, -5) << "it bounced as off a wall";
    EXPECT_LT(shot.Position().x, -1);
}

TEST_F(RigidbodyTest, UnfreezeAndImpulseInTheSameFrameBothApply) {
    physics.SetGravity({0, 0});
    auto& ball = Ball({0, 0});
    Body(ball).SetConstraints(Freeze::All);
    // Lets the frozen state reach the body, so that the unfreezing below is a real change.
    Frames(2);
    // A grid body knocked loose: unfrozen and kicked before the step that unfreezes it.
    Body(ball).SetConstraints(Freeze::None);
    Body(ball).AddForce({0, 3}, ForceMode::Impulse);
    // The impulse gives 3 units a second, so a second brings the ball to y = 3; a lost impulse
    // would leave it at 0.
    Frames(60);
    EXPECT_NEAR(ball.Position().y, 3, 0.06f);
}

TEST_F(RigidbodyTest, AxisFreezingKeepsThatCoordinate) {
    auto& ball = Ball({1, 0});
    Body(ball).SetConstraints(Freeze::PositionX | Freeze::Rotation);
    // Both pushes act on frozen freedoms and must be dropped immediately, before any step. Gravity
    // is left on to show that the y axis stays free.
    Body(ball).AddForce({5, 0}, ForceMode::Impulse);
    Body(ball).SetAngularVelocity(90);
    EXPECT_EQ(Body(ball).Velocity().x, 0);
    EXPECT_EQ(Body(ball).AngularVelocity(), 0);
    Frames(30);
    // Compared exactly, since a frozen coordinate may not drift even by rounding.
    EXPECT_EQ(ball.Position().x, 1);
    EXPECT_LT(ball.Position().y, -1) << "still falls along y";
    EXPECT_EQ(ball.Rotation(), 0);
}

TEST_F(RigidbodyTest, BulletsDoNotTunnelThroughThinMovingWalls) {
    // Box2D sweeps fast bodies against static and kinematic ones always; against another dynamic
    // body only when one is a bullet.
    struct Case {
        BodyType wallType;
        bool bullet;
        bool passesThrough;
    };
    physics.SetGravity({0, 0});
    for (const Case& c :
         {Case{BodyType::Dynamic, true, false}, Case{BodyType::Dynamic, false, true},
          Case{BodyType::Static, false, false}, Case{BodyType::Kinematic, false, false}}) {
        // The tens tell the wall's type and the last digit whether the shot is a bullet.
        SCOPED_TRACE(static_cast<int>(c.wallType) * 10 + c.bullet);
        auto& wall = world.CreateObject("thin wall");
        wall.SetPosition({5, 0});
        // The large mass keeps a struck dynamic wall near x = 5, so the shot's side of 5 still
        // tells whether it got through.
        wall.AddComponent<engine::Rigidbody2D>(c.wallType)->SetMass(1000);
        wall.AddComponent<engine::BoxCollider2D>(Vec2{0.05f, 4});
        auto& bullet = Ball({0, 0}, 0.05f, "bullet");
        Body(bullet).SetBullet(c.bullet);
        // At 100 units a second a step covers about 1.67, over thirty times the wall's thickness
        // of 0.05. Ten frames would carry an unhindered shot to about 16.7.
        Body(bullet).SetVelocity({100, 0});
        Frames(10);
        EXPECT_EQ(bullet.Position().x > 5, c.passesThrough) << bullet.Position().x;
        world.DestroyImmediate(wall);
        world.DestroyImmediate(bullet);
    }
}

TEST_F(RigidbodyTest, BodyOfAChildWritesBackThroughItsParent) {
    auto& parent = world.CreateObject("board");
    parent.SetPosition({10, 20});
    parent.SetRotation(90);
    auto& ball = world.CreateObject("egg", &parent);
    ball.SetLocalPosition({1, 0});
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>(0.5f);
    // Under the parent's 90° turn local (1, 0) points up, so the ball starts at (10, 20 + 1).
    EXPECT_NEAR(ball.Position().x, 10, 1e-5f);
    EXPECT_NEAR(ball.Position().y, 21, 1e-5f);
    // The body falls in world space, and each result must be turned back into the parent's space:
    // a fall of 4.9 along world y takes local x from 1 to -3.9.
    Frames(60);
    EXPECT_NEAR(ball.Position().x, 10, 1e-4f);
    EXPECT_NEAR(ball.Position().y, 21 - 4.9f, 0.1f);
    EXPECT_NEAR(ball.LocalPosition().x, 1 - 4.9f, 0.1f) << "world down is local -x under 90°";
    EXPECT_EQ(parent.Position(), (Vec2{10, 20}));
}

TEST_F(RigidbodyTest, ReactivatingAPooledBodyIsLeakFreeAndStillCollides) {
    Box({0, 0}, {10, 1}, "ground");
    auto& ball = Ball({0, 3});
    // Counts the ground and the ball; while the ball is inactive its body is gone, without waiting
    // for a step.
    const int bodies = physics.BodyCount();
    for (int i = 0; i < 200; ++i) {
        ball.SetActive(false);
        EXPECT_EQ(physics.BodyCount(), bodies - 1);
        // Moved while it has no body, so the one made on reactivation must start from this new
        // place.
        ball.SetPosition({0, 3});
        ball.SetActive(true);
        Frames(1);
    }
    EXPECT_EQ(physics.BodyCount(), bodies);
    Frames(120);
    EXPECT_NEAR(ball.Position().y, 1.0f, 0.02f);
    // Unlike DestroyImmediate, this is given a frame to take effect before the count.
    world.Destroy(ball);
    Frames(1);
    EXPECT_EQ(physics.BodyCount(), bodies - 1);
}

TEST_F(RigidbodyTest, PooledEggCyclesLeaveNoBodiesBehind) {
    // As a pooled egg lives: shape off while it falls, object off before the step drops the
    // shape, object and shape on again; sometimes no step at all between cycles.
    Box({0, 0}, {10, 1}, "ground");
    auto& ball = Ball({0, 3});
    const int bodies = physics.BodyCount();
    for (int i = 0; i < 300; ++i) {
        // The order matters: the object goes inactive while the shape's own removal is still
        // waiting for a step, so both paths deal with the same shape.
        Shape(ball).SetEnabled(false);
        ball.SetActive(false);
        EXPECT_EQ(physics.BodyCount(), bodies - 1);
        ball.SetPosition({0, 3});
        ball.SetActive(true);
        Shape(ball).SetEnabled(true);
        // Every third cycle, beginning with the first, runs straight into the next one with no
        // step between.
        if (i % 3 != 0) Frames(1);
    }
    EXPECT_EQ(physics.BodyCount(), bodies);
    Frames(120);
    EXPECT_NEAR(ball.Position().y, 1.0f, 0.02f);
    // Destroys the ball while its shape is off, the other order in which a body could be left
    // behind.
    Shape(ball).SetEnabled(false);
    world.Destroy(ball);
    Frames(1);
    EXPECT_EQ(physics.BodyCount(), bodies - 1);
    EXPECT_FALSE(physics.OverlapPoint({0, 1})) << "nothing is left where the ball rested";
}

TEST_F(RigidbodyTest, ADisabledRigidbodyLeavesItsCollidersAsAStaticBody) {
    auto& holder = Ball({0, 0}, 0.5f, "holder");
    // The collider stays in the world without its rigidbody, so it holds still and still stops
    // others.
    Body(holder).SetEnabled(false);
    EXPECT_EQ(Shape(holder).AttachedRigidbody(), nullptr);
    // Straight above the holder, so it lands on the top and balances there at 0.5 + 0.5 = 1.
    auto& faller = Ball({0, 3}, 0.5f, "faller");
    Frames(120);
    EXPECT_EQ(holder.Position(), Vec2{});
    EXPECT_NEAR(faller.Position().y, 1.0f, 0.02f);
    Body(holder).SetEnabled(true);
    EXPECT_EQ(Shape(holder).AttachedRigidbody(), &Body(holder));
    Frames(30);
    EXPECT_LT(holder.Position().y, -0.5f) << "dynamic again, it falls";
}

TEST_F(RigidbodyTest, SimulatedOffLeavesTheSimulationAndTheQueries) {
    auto& ball = Ball({0, 0});
    // Goes further than disabling the component: the colliders leave the world as well, and both
    // switches show in queries before any step.
    Body(ball).SetSimulated(false);
    Frames(30);
    EXPECT_EQ(ball.Position(), Vec2{});
    EXPECT_FALSE(physics.OverlapPoint({0, 0}));
    Body(ball).SetSimulated(true);
    EXPECT_TRUE(physics.OverlapPoint({0, 0}));
    Frames(30);
    EXPECT_LT(ball.Position().y, -1);
}

}  // namespace
}  // namespace physics_test
