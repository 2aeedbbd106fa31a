// The game's skeletons: each loads and carries the animations and events the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/SkeletonAnimation.h"

namespace animation_test {
namespace {

using engine::AnimationData;
using engine::SkeletonData;

// Reports a missing animation but returns null rather than ending the test, so one run can name
// several missing ones. Callers must check the result before using it.
const AnimationData* Require(const SkeletonData& data, const std::string& name) {
    const AnimationData* animation = data.FindAnimation(name);
    EXPECT_NE(animation, nullptr) << data.name << " has no " << name;
    return animation;
}

// The result points into the animation's own event list, so it is valid only as long as the
// skeleton data is held. It is null when no event has that name.
const engine::EventData* FindEvent(const AnimationData& animation, const std::string& name) {
    auto found = std::find_if(animation.events.begin(), animation.events.end(),
                              [&](const auto& e) { return e.name == name; });
    return found == animation.events.end() ? nullptr : &*found;
}

class CharacterSkeleton : public ::testing::TestWithParam<std::string> {};

TEST_P(CharacterSkeleton, StandsThrowsAndLosesWithTheThrowEvents) {
    const auto data = SkeletonData::Load(GetParam());
    ASSERT_NE(data, nullptr);
    const AnimationData* stand = Require(*data, "anim_dung_im");
    const AnimationData* throwing = Require(*data, "anim_nem_bong");
    Require(*data, "anim_game_over");
    // Comes after the three lookups, so each missing name is reported before the test stops.
    ASSERT_TRUE(stand && throwing);
    EXPECT_GT(stand->duration, 0);
    // The release comes part way through; the end is marked at the end.
    const engine::EventData* release = FindEvent(*throwing, "event_nem_bong");
    const engine::EventData* end = FindEvent(*throwing, "event_ket_thuc");
    ASSERT_TRUE(release && end);
    EXPECT_GT(release->time, 0);
    EXPECT_LT(release->time, throwing->duration);
    EXPECT_FLOAT_EQ(end->time, throwing->duration);
}

TEST_P(CharacterSkeleton, PlaysEveryAnimationWithoutComplaint) {
    engine::testing::Harness harness;
    // Starts before the component is built, so that complaints made while loading count as well.
    engine::testing::LogCapture log;
    auto& object = harness.GetWorld().CreateObject(GetParam());
    auto* skeleton = object.AddComponent<engine::SkeletonAnimation>(GetParam(), 10);
    ASSERT_TRUE(skeleton->IsValid());
    for (const auto& [name, animation] : skeleton->Data()->animations) {
        ASSERT_NE(skeleton->SetAnimation(0, name, false), nullptr);
        // 40 frames of 1/16 s play 2.5 s of each animation.
        harness.Step(40, kFrame);
        // Played without looping and with nothing queued behind it, an animation stays the current
        // one even after its end.
        EXPECT_EQ(skeleton->CurrentAnimation(0), name);
    }
    // The text after << is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

INSTANTIATE_TEST_SUITE_P(Game, CharacterSkeleton,
                         ::testing::Values("character_1", "character_2", "character_3",
                                           "character_4", "character_5", "character_6", "thrower"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // The skeleton names hold just letters, digits and underscores, so
                             // they can serve as test names unchanged.
                             return info.param;
                         });

TEST(TitleSkeleton, DropsInThenIdles) {
    const auto data = SkeletonData::Load("title");
    ASSERT_NE(data, nullptr);
    const AnimationData* start = Require(*data, "start");
    const AnimationData* idle = Require(*data, "idle");
    // Ends the test if either is missing, before the durations are read through the pointers.
    ASSERT_TRUE(start && idle);
    EXPECT_GT(start->duration, 0);
    EXPECT_GT(idle->duration, 0);
}

}  // namespace
}  // namespace animation_test
