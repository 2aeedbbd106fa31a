/*
 * Tests how touches between colliders reach the components of both objects. Most tests drop a ball
 * on a box, attach a log to one or both, run frames of one fixed step each and inspect what was
 * recorded. They cover the order of physics step, delivery and OnFrame, the layer matrix, handlers
 * that change the world during delivery, colliders switched off and on, and triggers. Logs have to
 * be attached before the frames whose contacts they should record.
 */
#include <array>
#include <utility>

#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using engine::Freeze;
using engine::SceneObject;

class ContactTest : public PhysicsTest {
  protected:
    // A ball resting on a ground box; the first touch happens within the first half second.
    void DropBallOnGround() {
        // The box is 1 high, so its top is at y = 0.5 and a ball of radius 0.5 comes to rest with
        // its centre at y = 1. The ball starts at 2 and falls a distance of 1.
        ground = &Box({0, 0}, {10, 1}, "ground");
        ball = &Ball({0, 2}, 0.5f, "ball");
    }
    // Each call of DropBallOnGround overwrites both pointers, so a test that calls it in a loop
    // has to destroy the previous pair itself.
    SceneObject* ground = nullptr;
    SceneObject* ball = nullptr;
};

TEST_F(ContactTest, BeginIsDeliveredOnceToBothSidesAfterTheStep) {
    DropBallOnGround();
    auto& ballLog = Log(*ball);
    auto& groundLog = Log(*ground);
    ASSERT_TRUE(harness.StepUntil([&] { return !ballLog.entries.empty(); }, 60,
                                  engine::Time::FixedDeltaTime()));
    // Nothing moves the ball after the step in this frame, so the handler saw it where the step
    // left it: write-back came before delivery.
    EXPECT_EQ(ballLog.entries[0].ownPosition, ball->Position());
    // The ball lies on the ground all this time; if lasting touches were reported as well, the
    // logs would grow past one entry.
    Frames(120);

    ASSERT_EQ(ballLog.entries.size(), 1u) << "only the beginning of a touch is reported";
    ASSERT_EQ(groundLog.entries.size(), 1u);
    const engine::Contact& seen = ballLog.entries[0].contact;
    // Each side gets the contact from its own point of view: its own collider comes first, and the
    // normal points from the other object towards it. The ground's copy therefore has the opposite
    // normal but the same point.
    EXPECT_EQ(seen.collider, &Shape(*ball));
    EXPECT_EQ(seen.otherCollider, &Shape(*ground));
    EXPECT_EQ(seen.otherObject, ground);
    EXPECT_FALSE(seen.isTrigger);
    ASSERT_GE(seen.pointCount, 1);
    EXPECT_NEAR(seen.points[0].y, 0.5f, 0.05f) << "on the ground's top face, between the two";
    EXPECT_NEAR(seen.points[0].x, 0, 1e-3f);
    EXPECT_NEAR(seen.normal.y, 1, 1e-3f) << "from the ground towards the ball";
    const engine::Contact& other = groundLog.entries[0].contact;
    EXPECT_EQ(other.otherObject, ball);
    EXPECT_NEAR(other.normal.y, -1, 1e-3f);
    EXPECT_EQ(other.points[0], seen.points[0]);
}

TEST_F(ContactTest, ContactIsDeliveredBeforeOnFrameOfTheSameFrame) {
    DropBallOnGround();
    auto& log = Log(*ball);
    // A component that, in OnFrame, looks at whether this frame's contact already arrived.
    struct Watcher : engine::Component {
        // OnFrame uses this without a check, so it must be set before the first frame runs.
        ContactLog* log = nullptr;
        bool sawContactInItsFrame = false;
        void OnFrame() override {
            // The frame numbers match only if delivery came earlier in this same frame; a contact
            // delivered after OnFrame would be seen one frame late and carry an older number.
            if (!log->entries.empty() && log->entries.back().frame == engine::Time::FrameCount())
                sawContactInItsFrame = true;
        }
    };
    auto* watcher = ball->AddComponent<Watcher>();
    watcher->log = &log;
    Frames(60);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(watcher->sawContactInItsFrame);
}

TEST_F(ContactTest, LayerMatrixDecidesWhetherAPairTouches) {
    for (bool collide : {true, false}) {
        SCOPED_TRACE(collide);
        physics.SetLayerCollision(3, 4, collide);
        // Set as (3, 4) and read as (4, 3), so either order has to address the same entry.
        EXPECT_EQ(physics.GetLayerCollision(4, 3), collide) << "the matrix is symmetric";
        DropBallOnGround();
        ball->SetLayer(3);
        ground->SetLayer(4);
        auto& log = Log(*ball);
        Frames(60);
        EXPECT_EQ(log.entries.size(), collide ? 1u : 0u);
        // Held up, the ball rests near y = 1; otherwise it has fallen far below by now. Comparing
        // with the flag covers both rounds.
        EXPECT_EQ(ball->Position().y > 0.9f, collide) << ball->Position().y;
        // Removed at once so that the next round starts without the old pair.
        world.DestroyImmediate(*ball);
        world.DestroyImmediate(*ground);
    }
}

TEST_F(ContactTest, LayerChangesTakeEffectAtTheNextStep) {
    // Without gravity only the push between the balls can move them. Their centres are 0.8 apart
    // with radii adding up to 1, so they overlap by 0.2 from the start.
    physics.SetGravity({0, 0});
    physics.SetLayerCollision(9, 11, true);
    // Layer 11 ignores itself but not layer 9, so moving one ball to 9 is enough to make the pair
    // touch.
    physics.SetLayerCollision(11, 11, false);
    auto& resting = Ball({0, 0}, 0.5f, "resting");
    auto& visitor = Ball({0.8f, 0}, 0.5f, "visitor");
    resting.SetLayer(11);
    visitor.SetLayer(11);
    auto& log = Log(visitor);
    Frames(3);
    ASSERT_TRUE(log.entries.empty()) << "overlapping, but layer 11 ignores itself";
    resting.SetLayer(9);
    Frames(1);
    EXPECT_EQ(log.entries.size(), 1u);

    // A matrix change reaches pairs that already overlap, too.
    physics.SetLayerCollision(9, 11, false);
    Frames(5);
    const Vec2 before = visitor.Position();
    physics.SetLayerCollision(9, 11, true);
    Frames(1);
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_NE(visitor.Position(), before) << "pushed apart again";
}

TEST_F(ContactTest, HandlersMayChangeTheWorldWhileContactsAreDelivered) {
    // Whichever side hears the touch first acts once, on the other side or on itself; the second
    // side hears it only if its touch is still intact.
    using Act = std::function<void(engine::World&, SceneObject & self, SceneObject & other)>;
    struct Case {
        const char* name;
        Act act;
        // Counted by who hears first, not by ball or ground, so the test does not depend on the
        // delivery order. The second side hears nothing when the act ends the touch at once, and
        // still hears it when destruction waits for the frame's end.
        int firstHears, secondHears;
    };
    const std::vector<Case> cases = {
        {"destroy the other now",
         [](engine::World& w, SceneObject&, SceneObject& other) { w.DestroyImmediate(other); }, 1,
         0},
        {"destroy the other at frame end",
         [](engine::World& w, SceneObject&, SceneObject& other) { w.Destroy(other); }, 1, 1},
        {"deactivate the other",
         [](engine::World&, SceneObject&, SceneObject& other) { other.SetActive(false); }, 1, 0},
        {"switch the other's collider off",
         [](engine::World&, SceneObject&, SceneObject& other) { Shape(other).SetEnabled(false); },
         1, 0},
        // A new fixture is a new touch: the stale one is dropped, the new one reported next step.
        {"own collider off and on",
         [](engine::World&, SceneObject& self, SceneObject&) {
             Shape(self).SetEnabled(false);
             Shape(self).SetEnabled(true);
         },
         2, 1},
        {"own layer, velocity and freezing",
         [](engine::World&, SceneObject& self, SceneObject&) {
             self.SetLayer(5);
             Body(self).SetVelocity({0, 10});
             Body(self).SetConstraints(Freeze::All);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropBallOnGround();
        // One act calls Body on whichever side hears first, and Body needs a Rigidbody2D to be
        // present. The ground box has none by default, so it gets a static one.
        ground->AddComponent<engine::Rigidbody2D>(engine::BodyType::Static);
        SceneObject* first = nullptr;
        int ballHeard = 0, groundHeard = 0;
        auto listen = [&](SceneObject& self, SceneObject& other, int& heard) {
            Log(self).onContact = [&](const engine::Contact&) {
                ++heard;
                // Later contacts are counted but do not act again; otherwise switching the
                // collider off and on would create a new touch every time.
                if (first) return;
                first = &self;
                c.act(world, self, other);
            };
        };
        listen(*ball, *ground, ballHeard);
        listen(*ground, *ball, groundHeard);
        Frames(60);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first == ball ? ballHeard : groundHeard, c.firstHears);
        EXPECT_EQ(first == ball ? groundHeard : ballHeard, c.secondHears);
        // The handlers refer to variables of this round, so their objects must go before the round
        // ends. The body count then shows that no act left a body behind.
        world.DestroyEverything();
        EXPECT_EQ(physics.BodyCount(), 0);
    }
}

TEST_F(ContactTest, ContactsReadAfterFreezingInTheHandlerAreStillThere) {
    // A shot that lands: it stops, freezes and changes layer, then reads where it touched.
    physics.SetGravity({0, 0});
    auto& target = Ball({0, 0}, 0.45f, "grid");
    Body(target).SetConstraints(Freeze::All);
    auto& shot = Ball({0, -3}, 0.45f, "shot");
    Body(shot).SetVelocity({0, 8});
    // Room for two although one is expected, so a duplicate would show up in the count.
    std::array<engine::Contact, 2> read{};
    // Stays -1 if the handler never runs, which tells that apart from a read that found nothing.
    int readCount = -1;
    Log(shot).onContact = [&](const engine::Contact&) {
        Body(shot).SetVelocity({});
        Body(shot).SetConstraints(Freeze::All);
        shot.SetLayer(9);
        readCount = Shape(shot).GetContacts(read);
    };
    Frames(60);
    ASSERT_EQ(Log(shot).entries.size(), 1u);
    ASSERT_EQ(readCount, 1);
    EXPECT_EQ(read[0].otherObject, &target);
    // Read after the step, from where the bodies stand now.
    EXPECT_NEAR(read[0].points[0].y, Log(shot).entries[0].contact.points[0].y, 0.01f);
    // The target's radius is 0.45 and the shot comes from below, so they meet at the target's
    // lowest point, y = -0.45.
    EXPECT_NEAR(read[0].points[0].y, -0.45f, 0.05f);
    const Vec2 landed = shot.Position();
    Frames(30);
    EXPECT_EQ(shot.Position(), landed);
    EXPECT_EQ(Shape(shot).GetContacts(read), 0) << "two frozen bodies do not touch";
}

TEST_F(ContactTest, ASwitchedOffColliderNeitherTouchesNorIsTouched) {
    DropBallOnGround();
    auto& log = Log(*ball);
    Shape(*ground).SetEnabled(false);
    Frames(60);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_LT(ball->Position().y, 0) << "fell through";
    Shape(*ground).SetEnabled(true);
    ball->SetPosition({0, 2});
    // Clears the speed gained while falling through, so the second drop starts from rest like the
    // first.
    Body(*ball).SetVelocity({});
    Frames(60);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.02f);
}

TEST_F(ContactTest, ASwitchedOffColliderLeavesItsTouchesInTheSameFrame) {
    // The ball keeps its body, so only its shape goes; the ground must not read it any more.
    DropBallOnGround();
    Frames(60);
    std::array<engine::Contact, 2> read{};
    ASSERT_EQ(Shape(*ground).GetContacts(read), 1);
    Shape(*ball).SetEnabled(false);
    // No frame has run since the switch, so the contact lists and the queries below must change at
    // once and not at the next step.
    EXPECT_EQ(Shape(*ground).GetContacts(read), 0);
    EXPECT_EQ(Shape(*ball).GetContacts(read), 0);
    EXPECT_EQ(physics.OverlapPoint(ball->Position()).collider, nullptr);
    // The cast runs at height 1 with radius 0.1, so it stays above the ground's top at 0.5 and
    // could only have hit the ball.
    EXPECT_EQ(physics.CircleCast({-3, 1}, 0.1f, {1, 0}, 6).object, nullptr);
    Frames(30);
    EXPECT_LT(ball->Position().y, 0) << "fell through";
    EXPECT_EQ(Shape(*ground).GetContacts(read), 0);
}

TEST_F(ContactTest, OffOnOffOnInOneFrameEndsOnWithOneFreshTouch) {
    DropBallOnGround();
    auto& log = Log(*ball);
    Frames(60);
    ASSERT_EQ(log.entries.size(), 1u);
    const int bodies = physics.BodyCount();
    // Ends switched on after four changes. The shape must be found by queries straight away, the
    // body count must stay the same, and the next frames may add one new touch, not two.
    for (bool on : {false, true, false, true}) Shape(*ball).SetEnabled(on);
    EXPECT_EQ(physics.OverlapPoint(ball->Position()).collider, &Shape(*ball));
    EXPECT_EQ(physics.BodyCount(), bodies);
    Frames(30);
    EXPECT_EQ(log.entries.size(), 2u) << "the new shape touches the ground anew";
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.02f);
}

TEST_F(ContactTest, TriggersReportWithoutPushing) {
    DropBallOnGround();
    auto& log = Log(*ball);
    Shape(*ground).SetTrigger(true);
    Frames(60);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.entries[0].contact.isTrigger);
    // Triggers come without contact points, so a handler must look at pointCount before reading
    // points[0].
    EXPECT_EQ(log.entries[0].contact.pointCount, 0);
    EXPECT_LT(ball->Position().y, 0) << "a trigger does not hold the ball";
}

}  // namespace
}  // namespace physics_test
