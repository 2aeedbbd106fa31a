/*
 * Checks point overlaps and circle casts against a physics world, and how that world keeps up with
 * the scene objects whose colliders it holds. Tests build boxes and balls with the fixture's
 * helpers, step with Frames so that transforms set by code reach the bodies, then compare the hit
 * with values worked out by hand. Changes of position, rotation or scale wait for a step or for
 * SyncTransforms, while switching a collider off or changing its radius shows in the next query.
 * The last test covers the static table of layer names, which outlives a single test.
 */
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using engine::Freeze;
using engine::Physics2D;
using engine::QueryFilter;
using engine::SceneObject;

// Without gravity the balls keep their places through Frames, so the expected hits stay simple
// numbers.
class QueryTest : public PhysicsTest {
  protected:
    void SetUp() override { physics.SetGravity({0, 0}); }
};

TEST_F(QueryTest, OverlapPointFindsTheColliderUnderThePoint) {
    auto& box = Box({0, 0}, {2, 1}, "box");
    box.SetRotation(90);  // now 1 wide, 2 tall
    auto& ball = Ball({5, 0}, 0.5f, "ball");
    ball.SetLayer(7);
    auto& sensor = Box({-5, 0}, {1, 1}, "sensor");
    Shape(sensor).SetTrigger(true);
    struct Case {
        Vec2 point;
        QueryFilter filter;
        // Null stands for an expected miss.
        SceneObject* found;
    };
    Frames(1);  // the turn reaches the body at a step
    QueryFilter noTriggers;
    noTriggers.hitTriggers = false;
    QueryFilter notTheBall;
    notTheBall.ignore = &Shape(ball);
    // The box's half extents go from 1 by 0.5 to 0.5 by 1, so (0, 0.9) is inside after the turn
    // and (0.9, 0) is not. For the ball of radius 0.5, (5.3, 0.3) lies 0.42 from the centre and
    // (5.4, 0.4) lies 0.57 away.
    const Case cases[] = {
        {{0, 0.9f}, {}, &box},
        {{0.9f, 0}, {}, nullptr},  // inside before turning, outside after
        {{5.3f, 0.3f}, {}, &ball},
        {{5.4f, 0.4f}, {}, nullptr},  // inside the circle's bounding box only
        {{5, 0}, QueryFilter(1u << 7), &ball},
        {{5, 0}, QueryFilter(~(1u << 7)), nullptr},
        {{5, 0}, notTheBall, nullptr},
        {{-5, 0}, {}, &sensor},
        {{-5, 0}, noTriggers, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        const engine::PhysicsHit hit = physics.OverlapPoint(c.point, c.filter);
        EXPECT_EQ(hit.object, c.found);
        if (hit) {
            // An overlap reports the queried point itself, unchanged, hence the exact comparison.
            EXPECT_EQ(hit.point, c.point);
        }
    }
}

TEST_F(QueryTest, CircleCastReportsDistanceCentroidPointAndNormal) {
    Box({5, 0}, {1, 10}, "right wall");            // face at x = 4.5
    auto& tilted = Box({0, 6}, {2, 2}, "tilted");  // a diamond, lowest corner at y = 6 - √2
    tilted.SetRotation(45);
    Ball({-5, 0}, 1.0f, "target");
    Frames(1);
    struct Case {
        const char* name;
        Vec2 origin, direction;
        float distance;
        const char* hitName;
        float expectedDistance;
        Vec2 point, normal;
    };
    const float s2 = std::sqrt(2.0f);
    // The cast circle stops when its centre is 0.5 from a surface. At 45° that is at (4, 4), a
    // path of 4√2, touching the face at (4.5, 4). The head-on path needs 4, so 3.9 misses. Towards
    // the ball, 5 between centres less the radii 1 and 0.5 leaves 3.5. A circle starting at x =
    // 4.2 already reaches 4.7, past the face, so the distance is 0, and the normal comes from the
    // wall and not from the upward direction.
    const Case cases[] = {
        {"wall head-on", {0, 0}, {1, 0}, 100, "right wall", 4.0f, {4.5f, 0}, {-1, 0}},
        {"wall at 45°", {0, 0}, {1, 1}, 100, "right wall", 4.0f * s2, {4.5f, 4}, {-1, 0}},
        {"too short", {0, 0}, {1, 0}, 3.9f, nullptr, 0, {}, {}},
        {"circle", {0, 0}, {-1, 0}, 100, "target", 3.5f, {-4, 0}, {1, 0}},
        {"diamond corner", {0, 0}, {0, 1}, 100, "tilted", 6 - s2 - 0.5f, {0, 6 - s2}, {0, -1}},
        {"already overlapping", {4.2f, 0}, {0, 1}, 100, "right wall", 0, {4.5f, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::PhysicsHit hit = physics.CircleCast(c.origin, 0.5f, c.direction, c.distance);
        if (!c.hitName) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Stops the test on a miss, since the next line dereferences the hit's object.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.object->Name(), c.hitName);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
        // Distances are world lengths, not multiples of the direction vector: {1, 1} has length √2
        // and must be normalized first.
        const Vec2 centroid = c.origin + c.direction.Normalized() * c.expectedDistance;
        EXPECT_NEAR(hit.centroid.x, centroid.x, 1e-4f);
        EXPECT_NEAR(hit.centroid.y, centroid.y, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
}

// The three targets stand in one line above the origin, at y = 3, 6 and 10, so each filter that
// drops the nearest one must reveal the one behind it.
TEST_F(QueryTest, CircleCastTakesTheNearestColliderTheFilterLets) {
    auto& near = Ball({0, 3}, 0.45f, "near");
    auto& far = Ball({0, 6}, 0.45f, "far");
    near.SetLayer(9);
    far.SetLayer(9);
    auto& wall = Box({0, 10}, {4, 1}, "top");
    wall.SetLayer(20);
    const uint32_t eggsAndWalls = (1u << 9) | (1u << 20);
    // A plain layer mask converts to a QueryFilter, which lets triggers through and ignores no
    // collider.
    EXPECT_EQ(physics.CircleCast({0, 0}, 0.095f, {0, 1}, 1000, eggsAndWalls).object, &near);
    QueryFilter skipNear(eggsAndWalls);
    skipNear.ignore = &Shape(near);
    EXPECT_EQ(physics.CircleCast({0, 0}, 0.095f, {0, 1}, 1000, skipNear).object, &far);
    EXPECT_EQ(physics.CircleCast({0, 0}, 0.095f, {0, 1}, 1000, 1u << 20).object, &wall);
    Shape(near).SetTrigger(true);
    QueryFilter solidOnly(eggsAndWalls);
    solidOnly.hitTriggers = false;
    EXPECT_EQ(physics.CircleCast({0, 0}, 0.095f, {0, 1}, 1000, solidOnly).object, &far);
    EXPECT_FALSE(physics.CircleCast({0, 0}, 0.095f, {0, 1}, 1000, 1u << 3));
}

// No frame runs here: both switches must show in the very next query, without a step.
TEST_F(QueryTest, ASwitchedOffColliderIsNotFound) {
    auto& ball = Ball({0, 0});
    Shape(ball).SetEnabled(false);
    EXPECT_FALSE(physics.OverlapPoint({0, 0}));
    EXPECT_FALSE(physics.CircleCast({-3, 0}, 0.1f, {1, 0}, 10));
    Shape(ball).SetEnabled(true);
    EXPECT_TRUE(physics.OverlapPoint({0, 0}));
    EXPECT_TRUE(physics.CircleCast({-3, 0}, 0.1f, {1, 0}, 10));
}

// Moves its object by code every frame, as the board moves its eggs.
class Mover : public engine::Component {
  public:
    // Added to the local position once a frame, in the parent's space.
    Vec2 step;

  protected:
    void OnFrame() override { Object().SetLocalPosition(Object().LocalPosition() + step); }
};

TEST_F(QueryTest, BodiesMovedByCodeAreFoundAtTheirNewPlaceAfterTheNextStep) {
    auto& board = world.CreateObject("board");
    auto& egg = world.CreateObject("egg", &board);
    egg.AddComponent<engine::Rigidbody2D>()->SetConstraints(Freeze::All);
    egg.AddComponent<engine::CircleCollider2D>(0.45f);
    Frames(1);
    // Added after the first frame, so the body is first placed at the origin and the later move
    // can be told apart from its creation.
    auto* mover = egg.AddComponent<Mover>();
    mover->step = {0, -2};
    Frames(1);  // OnFrame moved it to (0, -2); the bodies still hold the last step's places
    ASSERT_EQ(egg.Position(), (Vec2{0, -2}));
    EXPECT_EQ(physics.OverlapPoint({0, 0}).object, &egg);
    EXPECT_FALSE(physics.OverlapPoint({0, -2}));
    physics.SyncTransforms();  // for a query that cannot wait
    EXPECT_EQ(physics.OverlapPoint({0, -2}).object, &egg);

    // With a zero step the egg keeps its local (0, -2), so the board at (3, 0) puts it at (3, -2).
    mover->step = {};
    board.SetPosition({3, 0});  // moving the parent moves the child's body too
    Frames(1);
    EXPECT_EQ(physics.OverlapPoint({3, -2}).object, &egg);
    EXPECT_FALSE(physics.OverlapPoint({0, -2}));
}

TEST_F(QueryTest, ShapesFollowTheObjectsScale) {
    auto& ball = Ball({0, 0}, 0.5f);
    auto& box = Box({5, 0}, {1, 1});
    // The scales differ per axis on purpose: the circle's radius becomes 0.5 × 2 = 1 even along y,
    // while the box becomes 3 wide and stays 1 tall, covering x from 3.5 to 6.5 and y up to 0.5.
    ball.SetLocalScale({2, 1});
    box.SetLocalScale({3, 1});
    // Before a step the body still has radius 0.5, so 0.8 is a miss.
    EXPECT_FALSE(physics.OverlapPoint({0.8f, 0}));
    Frames(1);
    EXPECT_EQ(physics.OverlapPoint({0, 0.8f}).object, &ball) << "a circle takes the larger factor";
    EXPECT_EQ(physics.OverlapPoint({6.4f, 0}).object, &box);
    EXPECT_FALSE(physics.OverlapPoint({5, 0.6f}));
    auto* circle = ball.GetComponent<engine::CircleCollider2D>();
    // The object's scale still counts: 0.25 × 2 gives a world radius of 0.5, so the point at 0.8
    // falls outside without another step.
    circle->SetRadius(0.25f);
    EXPECT_FALSE(physics.OverlapPoint({0, 0.8f})) << "a new radius applies at once";
    EXPECT_FLOAT_EQ(circle->WorldRadius(), 0.5f);
}

TEST_F(QueryTest, OffsetsTurnAndScaleWithTheObject) {
    auto& object = world.CreateObject("turned");
    object.SetRotation(90);
    object.SetLocalScale({2, 2});
    // The offset (1, 0) is doubled to (2, 0), then turned to (0, 2), and the radius grows to 0.5.
    // The collider is added after the transform is set, so it is built in place with no step. The
    // cast below has 3 between centres less two radii of 0.5, which leaves 2.
    object.AddComponent<engine::CircleCollider2D>(0.25f, Vec2{1, 0});
    EXPECT_EQ(physics.OverlapPoint({0, 2}).object, &object);
    EXPECT_FALSE(physics.OverlapPoint({2, 0}));
    const engine::PhysicsHit hit = physics.CircleCast({-3, 2}, 0.5f, {1, 0}, 10);
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
}

TEST_F(QueryTest, CollidersOutlivingTheirWorldLetGoOfIt) {
    Ball({0, 0});
    {
        // The newest physics world becomes the current one, and colliders created meanwhile get
        // their bodies there. The stray object still belongs to the fixture's scene, so it
        // outlives this block.
        engine::Physics2D other;
        EXPECT_EQ(engine::Physics2D::Current(), &other);
        world.CreateObject("stray").AddComponent<engine::CircleCollider2D>(0.5f);
        EXPECT_EQ(other.BodyCount(), 1);
        EXPECT_EQ(physics.BodyCount(), 1);
    }
    EXPECT_EQ(engine::Physics2D::Current(), &physics);
    world.DestroyEverything();  // the stray's collider must not reach the freed world
    EXPECT_EQ(physics.BodyCount(), 0);
}

TEST(LayerNamesTest, NamesMapToLayersAndMasks) {
    Physics2D::SetLayerName(21, "TestAlpha");
    Physics2D::SetLayerName(22, "TestBeta");
    EXPECT_EQ(Physics2D::NameToLayer("TestAlpha"), 21);
    EXPECT_EQ(Physics2D::LayerName(22), "TestBeta");
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics2D::NameToLayer("TestMissing"), -1);
    EXPECT_EQ(Physics2D::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    // A name without a layer adds no bit to the mask instead of failing the call.
    EXPECT_EQ(Physics2D::GetMask({"TestAlpha", "TestBeta", "TestMissing"}),
              (1u << 21) | (1u << 22));
    // Naming layer 23 takes the name away from layer 21, which then reads as unnamed.
    Physics2D::SetLayerName(23, "TestAlpha");
    EXPECT_EQ(Physics2D::NameToLayer("TestAlpha"), 23) << "a name belongs to one layer";
    EXPECT_EQ(Physics2D::LayerName(21), "");
    // A number beyond the 32 layers of a mask reads as unnamed too.
    EXPECT_EQ(Physics2D::LayerName(40), "");
    // The table is static, so the names are cleared for later tests; layer 21 has already lost its
    // own.
    Physics2D::SetLayerName(22, "");
    Physics2D::SetLayerName(23, "");
}

}  // namespace
}  // namespace physics_test
