/*
 * Checks how keyframes become a pose. SampleKeys turns a list of keys and a time into a pair of
 * values, and ApplyAnimation combines such values with a skeleton's rest pose. The expected
 * numbers are worked out by hand from the keys.
 */
#include "engine/animation/AnimationPose.h"

#include <gtest/gtest.h>

namespace {

using engine::Curve;
using engine::Keyframe;
using engine::SampleKeys;

TEST(SampleKeys, InterpolatesByTheCurveOfTheKeyBefore) {
    const struct {
        Curve curve;
        float at;
        float expected;
    } cases[] = {
        {Curve::Linear, 0.25f, 2.5f}, {Curve::Linear, 0.5f, 5}, {Curve::Smooth, 0.25f, 1.5625f},
        {Curve::Smooth, 0.5f, 5},     {Curve::Step, 0.75f, 0},  {Curve::Step, 1, 10},
    };
    for (const auto& c : cases) {
        // Smooth follows t * t * (3 - 2t): at 0.25 that is 0.15625, times 10 gives 1.5625. Step
        // keeps the first key's value until the next key's time.
        const std::vector<Keyframe> keys = {{0, {0, 0}, c.curve}, {1, {10, -10}, Curve::Linear}};
        const engine::Vec2 value = SampleKeys(keys, c.at);
        EXPECT_FLOAT_EQ(value.x, c.expected) << static_cast<int>(c.curve) << " at " << c.at;
        EXPECT_FLOAT_EQ(value.y, -c.expected);
    }
}

TEST(SampleKeys, HoldsTheEndsAndPicksTheRightPair) {
    // At 1.5, half way from 3 to -1, the value is 1.
    const std::vector<Keyframe> keys = {{0.5f, {1, 0}}, {1, {3, 0}}, {2, {-1, 0}}};
    EXPECT_FLOAT_EQ(SampleKeys(keys, 0).x, 1);
    EXPECT_FLOAT_EQ(SampleKeys(keys, 1.5f).x, 1);
    EXPECT_FLOAT_EQ(SampleKeys(keys, 1).x, 3);
    EXPECT_FLOAT_EQ(SampleKeys(keys, 5).x, -1);
    EXPECT_FLOAT_EQ(SampleKeys({}, 1).x, 0);
}

TEST(ApplyAnimation, KeysAreOffsetsFromTheRestPose) {
    engine::SkeletonData skeleton;
    skeleton.bones = {{"root", -1, {2, 3}, 10, {2, 2}}};
    engine::AnimationData animation;
    engine::BoneTimeline timeline;
    timeline.translate = {{0, {1, -1}}};
    timeline.rotate = {{0, {5, 0}}};
    timeline.scale = {{0, {0.5f, 1.5f}}};
    animation.bones = {timeline};
    // Translation and rotation add to the rest pose, 2 + 1 and 10 + 5, while scale multiplies it,
    // 2 * 0.5 and 2 * 1.5.
    std::vector<engine::BonePose> pose = engine::RestPose(skeleton);
    engine::ApplyAnimation(skeleton, animation, 0, pose);
    EXPECT_EQ(pose[0].position, (engine::Vec2{3, 2}));
    EXPECT_FLOAT_EQ(pose[0].rotation, 15);
    EXPECT_EQ(pose[0].scale, (engine::Vec2{1, 3}));
}

}  // namespace
