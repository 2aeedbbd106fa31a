/*
 * Checks the geometry of the slingshot's two ropes and its hook as the holder moves. Each test
 * places the holder with SetPosEggShoot(), which takes the aim and puts the holder at its
 * negative; the rope pictures then turn and stretch to reach their tips. The hook is placed by
 * separate calls that work from the holder's position, so they have to come after it.
 */
#include "game/shooter/Rope.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/shooter/AimSandbox.h"

namespace {

using engine::Vec2;

const engine::SpriteRenderer& PictureOf(const engine::SceneObject& rope) {
    return *rope.Children().front()->GetComponent<engine::SpriteRenderer>();
}

// Where the far end of a rope's picture lies in the world.
Vec2 FarEnd(const engine::SceneObject& rope) {
    // The picture hangs along the rope's local y axis, so its far end is size.y below the origin
    // before the rope's rotation is applied.
    return rope.TransformPoint({0, -PictureOf(rope).size.y});
}

struct PullCase {
    std::string name;
    Vec2 aim;  // the holder goes to -aim
};

void PrintTo(const PullCase& c, std::ostream* out) {
    *out << c.name;
}

class RopeStretchTest : public ::testing::TestWithParam<PullCase> {};

TEST_P(RopeStretchTest, EachRopeReachesItsTipWhereverTheHolderIs) {
    AimSandbox field;
    Rope& rope = field.GetRope();
    rope.SetPosEggShoot(GetParam().aim);
    EXPECT_EQ(rope.HolderPosition(), -GetParam().aim);
    for (auto [end, tip] : {std::pair{rope.mRopeLeft.Get(), rope.mPosLeft.Get()},
                            std::pair{rope.mRopeRight.Get(), rope.mPosRight.Get()}}) {
        EXPECT_NEAR(PictureOf(*end).size.y, Vec2::Distance(end->Position(), tip->Position()), 1e-4);
        EXPECT_NEAR(FarEnd(*end).x, tip->Position().x, 1e-3);
        EXPECT_NEAR(FarEnd(*end).y, tip->Position().y, 1e-3);
        EXPECT_NEAR(PictureOf(*end).size.x, 0.12f, 1e-6);  // only the length changes
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, RopeStretchTest,
    ::testing::Values(PullCase{"AtRest", {0, 0}}, PullCase{"StraightDown", {0, 1}},
                      PullCase{"DownAndLeft", {0.6f, 0.8f}},
                      PullCase{"DownAndRight", {-0.8f, 0.6f}}, PullCase{"FlownForward", {0, -1}}),
    [](const ::testing::TestParamInfo<PullCase>& info) { return info.param.name; });

TEST(RopeTest, SymmetricTipsTurnTheRopesByOppositeAnglesAndStretchThemAlike) {
    AimSandbox field;
    Rope& rope = field.GetRope();
    rope.SetPosEggShoot({0, 1});
    const engine::SceneObject& left = *rope.mRopeLeft.Get();
    const engine::SceneObject& right = *rope.mRopeRight.Get();
    EXPECT_NEAR(left.LocalRotation(), -right.LocalRotation(), 1e-3);
    // An unturned rope points straight down and -90 degrees turns it to the left, so going beyond
    // -90 lifts its far end above the holder.
    EXPECT_LT(left.LocalRotation(), -90);  // the left tip lies up and to the left
    EXPECT_NEAR(PictureOf(left).size.y, PictureOf(right).size.y, 1e-5);
    EXPECT_NEAR(rope.heightRope, PictureOf(right).size.y, 1e-5);
}

TEST(RopeTest, HookFollowsTheHolderAboveItOrBelowWhenShooting) {
    AimSandbox field;
    Rope& rope = field.GetRope();
    const engine::SceneObject& hook = *rope.mHook.Get();
    rope.SetPosEggShoot({0.6f, 0.8f});
    rope.SetPosHook();
    // The aim (0.6, 0.8) puts the holder at (-0.6, -0.8). The hook goes 0.2 above that, to y -0.6,
    // and when shooting 0.3 below it, to y -1.1.
    EXPECT_NEAR(hook.LocalPosition().x, -0.6f, 1e-6);
    EXPECT_NEAR(hook.LocalPosition().y, -0.6f, 1e-6);
    rope.SetPosHookWhenShoot();
    EXPECT_NEAR(hook.LocalPosition().x, -0.6f, 1e-6);
    EXPECT_NEAR(hook.LocalPosition().y, -1.1f, 1e-6);
}

}  // namespace
