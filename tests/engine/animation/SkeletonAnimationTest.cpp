/*
 * Plays the small test skeleton tick by tick and compares bone poses, sprites and the log of heard
 * events with values worked out by hand. A test calls Make first, then sets or queues animations
 * on tracks, and Step moves time on by an eighth of a second per tick. "wave" lasts 8 ticks, so
 * its rotation grows by 11.25 degrees a tick and its event falls on tick 4. Changes made between
 * steps act on the state of the last tick.
 */
#include "engine/animation/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/render/SpriteRenderer.h"

namespace animation_test {
namespace {

using engine::SpriteRenderer;
using engine::Vec2;

::testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
    // Compares by distance with a small tolerance, since positions passed down through parent
    // bones pick up rounding errors.
    if (Vec2::Distance(actual, expected) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

class SkeletonAnimationTest : public AnimationFixture {};

TEST_F(SkeletonAnimationTest, BuildsABoneObjectPerBoneAndASpritePerPart) {
    Make(TestSkeleton(), 20);
    ASSERT_TRUE(skeleton->IsValid());
    engine::SceneObject* root = object->FindChild("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(skeleton->FindBone("root"), root);
    EXPECT_EQ(Arm().Parent(), root);
    EXPECT_TRUE(Near(Arm().LocalPosition(), {1, 0}));

    // A part's sprite is a child of the bone it hangs on, so it moves with that bone: the arm at x
    // = 1 plus the hand's own 0.5 gives 1.5.
    SpriteRenderer* body = root->FindChild("body")->GetComponent<SpriteRenderer>();
    SpriteRenderer* hand = Arm().FindChild("hand")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(body && hand);
    EXPECT_EQ(body->size, (Vec2{1, 0.5f}));
    EXPECT_EQ(body->texture, "skeleton/test/body");
    EXPECT_EQ(body->sortingOrder, 20);
    EXPECT_EQ(hand->sortingOrder, 21);  // later parts draw over earlier ones
    EXPECT_TRUE(Near(hand->Object().Position(), {1.5f, 0.2f}));

    skeleton->SetSortingOrder(5);
    Step(1);
    EXPECT_EQ(body->sortingOrder, 5);
    EXPECT_EQ(hand->sortingOrder, 6);
}

TEST_F(SkeletonAnimationTest, EventsFireOnceAtTheirTimeAndAgainEveryLoop) {
    Make(TestSkeleton());
    skeleton->SetAnimation(0, "wave", true);
    Step(20);  // 2.5 s
    // The start is heard in tick 1 and not at the SetAnimation call, which would log as tick 0. No
    // end is heard, because a looping animation completes over and over but stays on its track.
    const std::vector<Heard> expected = {
        {1, "start wave"}, {4, "hit wave"},       {8, "complete wave"},
        {12, "hit wave"},  {16, "complete wave"}, {20, "hit wave"},
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
}

TEST_F(SkeletonAnimationTest, AnAnimationPlayedOnceCompletesOnceAndHoldsItsLastPose) {
    Make(TestSkeleton());
    auto entry = skeleton->SetAnimation(0, "wave", false);
    int ownCompletes = 0;
    // A callback set on the entry belongs to this one playing of the animation and is called
    // besides the skeleton's listeners.
    entry->onComplete = [&](engine::TrackEntry&) { ++ownCompletes; };
    Step(4);
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 45);
    EXPECT_TRUE(Near(Arm().LocalPosition(), {1, 0.5f}));
    // Runs on to tick 16, twice the length of "wave", so a second completion or a jump back to the
    // start would show.
    Step(12);
    const std::vector<Heard> expected = {{1, "start wave"}, {4, "hit wave"}, {8, "complete wave"}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(ownCompletes, 1);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 90);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
}

struct QueueCase {
    const char* name;
    bool onEmptyTrack;
    float delay;
    int startTick;  // the tick in which "wave" starts

    friend void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }
};

class QueueTest : public AnimationFixture, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTest, QueuedAnimationStartsWhenTheOneBeforeItEndsPlusItsDelay) {
    const QueueCase& c = GetParam();
    Make(TestSkeleton());
    if (!c.onEmptyTrack) skeleton->SetAnimation(0, "lift", false);  // 0.5 s
    skeleton->AddAnimation(0, "wave", true, c.delay);
    Step(c.startTick - 1);
    // On an empty track the queued animation already counts as the current one while its delay
    // runs, although its start has not been heard.
    EXPECT_EQ(skeleton->CurrentAnimation(0), c.onEmptyTrack ? "wave" : "lift");
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(),
                             [](const Heard& h) { return h.what == "start wave"; }));
    Step(1);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
    ASSERT_FALSE(heard.empty());
    // The start is the last thing heard in its tick, after the end of the animation it replaces.
    EXPECT_EQ(heard.back(), (Heard{c.startTick, "start wave"}));
    if (!c.onEmptyTrack) {
        // The one before ended in the same tick, after holding its end through the delay.
        EXPECT_NE(std::find(heard.begin(), heard.end(), Heard{c.startTick, "end lift"}),
                  heard.end());
        EXPECT_NE(std::find(heard.begin(), heard.end(), Heard{4, "complete lift"}), heard.end());
    }
}

// "lift" takes 4 ticks, so a delay of 0 starts "wave" in tick 4 and a quarter second, 2 ticks, in
// tick 6. On an empty track the delay alone counts: 0.5 s is 4 ticks.
INSTANTIATE_TEST_SUITE_P(Delays, QueueTest,
                         ::testing::Values(QueueCase{"RightAtTheEnd", false, 0, 4},
                                           QueueCase{"AQuarterSecondLater", false, 0.25f, 6},
                                           QueueCase{"OnAnEmptyTrackAfterItsDelay", true, 0.5f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonAnimationTest, AnimationQueuedAfterALoopWaitsForTheLoopInProgressToEnd) {
    Make(TestSkeleton());
    skeleton->SetAnimation(0, "wave", true);
    Step(10);  // 1.25 s: the second loop is under way
    // With a delay of 0 the queued animation waits for the end of the loop now playing, not of the
    // first one: from 1.25 s that is 2 s, or tick 16.
    skeleton->AddAnimation(0, "lift", false, 0);
    Step(5);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
    Step(1);  // 2 s
    EXPECT_EQ(skeleton->CurrentAnimation(0), "lift");
    EXPECT_EQ(heard.back(), (Heard{16, "start lift"}));
}

TEST_F(SkeletonAnimationTest, AHigherTrackOverridesTheChannelsItKeysAndClearingItGivesThemBack) {
    Make(TestSkeleton());
    skeleton->SetAnimation(0, "wave", true);
    skeleton->SetAnimation(1, "point", true);
    Step(4);
    // Track 0 alone would have the arm at 45 degrees by now.
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 30);           // track 1
    EXPECT_TRUE(Near(Arm().LocalPosition(), {1, 0.5f}));  // track 0: point keys no move
    skeleton->ClearTrack(1);
    EXPECT_EQ(skeleton->CurrentAnimation(1), "");
    Step(2);
    // Track 0 kept running underneath: at tick 6, or 0.75 s, "wave" is at 67.5 degrees. The end of
    // "point" is logged as tick 4 because ClearTrack reports it at once, before the next step.
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 67.5f);
    EXPECT_NE(std::find(heard.begin(), heard.end(), Heard{4, "end point"}), heard.end());
}

TEST_F(SkeletonAnimationTest, UnknownAnimationWarnsWithItsNameAndChangesNothing) {
    Make(TestSkeleton());
    skeleton->SetAnimation(0, "wave", true);
    Step(2);
    engine::testing::LogCapture log;
    EXPECT_EQ(skeleton->SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(skeleton->AddAnimation(0, "jump", false, 0), nullptr);
    EXPECT_EQ(log.Count("[SkeletonAnimation] Animation dance not found in skeleton test"), 1);
    EXPECT_EQ(log.Count("Animation jump not found"), 1);
    // Two more ticks bring "wave" to 0.5 s and 45 degrees, which shows that the failed calls
    // neither stopped nor restarted it.
    Step(2);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 45);
    EXPECT_EQ(heard.back(), (Heard{4, "hit wave"}));
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroHoldsThePoseAndTheEvents) {
    Make(TestSkeleton());
    skeleton->SetAnimation(0, "wave", true);
    Step(2);
    skeleton->timeScale = 0;
    Step(8);
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 22.5f);
    EXPECT_EQ(heard, (std::vector<Heard>{{1, "start wave"}}));
    // At double speed one tick covers a quarter second, from 0.25 s to 0.5 s, so the event fires
    // in tick 11, after 2 + 8 + 1 ticks.
    skeleton->timeScale = 2;
    Step(1);
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 45);
    EXPECT_EQ(heard.back(), (Heard{11, "hit wave"}));
}

TEST_F(SkeletonAnimationTest, AListenerMayReplaceTheAnimationFromItsEvent) {
    Make(TestSkeleton());
    // As the thrower does: its throw event sends it back to standing.
    engine::AnimationListener back;
    back.onEvent = [this](engine::TrackEntry&, const std::string& event) {
        if (event == "hit") skeleton->SetAnimation(0, "point", true);
    };
    skeleton->AddListener(back);
    skeleton->SetAnimation(0, "wave", false);
    Step(8);
    // The old animation ends within the tick of the event, but its replacement, set in the middle
    // of an update, is first heard in the next tick.
    const std::vector<Heard> expected = {
        {1, "start wave"}, {4, "hit wave"}, {4, "end wave"}, {5, "start point"}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "point");
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 30);
}

TEST_F(SkeletonAnimationTest, ARemovedListenerHearsNothingMore) {
    Make(TestSkeleton());
    int events = 0;
    engine::AnimationListener counter;
    counter.onEvent = [&](engine::TrackEntry&, const std::string&) { ++events; };
    const int id = skeleton->AddListener(counter);
    skeleton->SetAnimation(0, "wave", true);
    Step(8);
    skeleton->RemoveListener(id);
    Step(8);
    // Only the event of tick 4 was counted; the one in tick 12 came after the removal.
    EXPECT_EQ(events, 1);
}

TEST_F(SkeletonAnimationTest, ANewAnimationFadesInOverTheMixTime) {
    Make(TestSkeleton(0.5f));
    skeleton->SetAnimation(0, "point", true);
    Step(1);
    // The first animation on a track has nothing to fade from and shows in full at once.
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 30);
    skeleton->SetAnimation(0, "reach", true);
    Step(2);  // half the fade
    // The fade lasts 0.5 s, or 4 ticks; after 2 of them the arm is half way from 30 to 90 degrees.
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 60);
    Step(2);
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 90);
}

TEST_F(SkeletonAnimationTest, AnAnimationReplacedBeforeItPlayedDoesNotBreakTheFade) {
    Make(TestSkeleton(0.5f));
    skeleton->SetAnimation(0, "point", true);
    Step(1);
    skeleton->SetAnimation(0, "wave", true);  // never shown
    skeleton->SetAnimation(0, "reach", true);
    Step(2);
    // A fade from "wave", which begins at 0 degrees, would give a smaller angle here.
    EXPECT_FLOAT_EQ(Arm().LocalRotation(), 60);  // still from "point"
}

TEST_F(SkeletonAnimationTest, FlippingMirrorsThePoseAboutTheObject) {
    Make(TestSkeleton());
    // Moved away from the origin, so that mirroring about the object can be told from mirroring
    // about the world's centre.
    object->SetPosition({3, 1});
    skeleton->SetAnimation(0, "point", true);
    Step(1);
    // This reference is used again after the flip, so flipping must keep the bone and part objects
    // and not rebuild them.
    engine::SceneObject& hand = *Arm().FindChild("hand");
    const Vec2 facing = hand.Position() - Vec2{3, 1};
    const float rotation = hand.Rotation();
    EXPECT_FLOAT_EQ(rotation, 30);

    skeleton->SetFlipX(true);
    Step(1);
    // Only x changes sign. A mirrored angle turns the other way, so the rotation is negated, and
    // the sprite's picture has to be flipped as well to match.
    EXPECT_TRUE(Near(hand.Position() - Vec2{3, 1}, {-facing.x, facing.y}));
    EXPECT_FLOAT_EQ(hand.Rotation(), -rotation);
    EXPECT_TRUE(hand.GetComponent<SpriteRenderer>()->flipX);
}

}  // namespace
}  // namespace animation_test
