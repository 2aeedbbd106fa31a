/*
 * Checks the three-egg queue that feeds the slingshot: the current egg, the visible next one and a
 * hidden prepared one. A LOAD_EGG_SHOOT event replaces the whole queue. SetNextEggShoot() swings
 * the next egg into the slingshot, and when the swing lands the prepared egg is shown as next and
 * another is drawn. The harder cases interrupt a running swing with a reload or a second advance,
 * where a late landing could disturb the new queue.
 */
#include "game/shooter/PlayerLoader.h"

#include <gtest/gtest.h>

#include "game/ui/PopupUI.h"

#include <algorithm>
#include <set>

#include "game/board/Egg.h"
#include "game/flow/EventDispatcher.h"
#include "game/scenes/GamePlayTestSupport.h"

namespace {

using gameplay_test::GamePlay;

bool Near(engine::Vec2 a, engine::Vec2 b) {
    return engine::Vec2::Distance(a, b) < 1e-3f;
}

TEST(PlayerLoaderTest, GameStartFillsTheQueue) {
    GamePlay play;
    PlayerLoader& loader = play.Loader();
    Egg* current = loader.EggShoot();
    Egg* next = loader.EggShootNext();
    Egg* prepared = loader.EggShootReadyNext();
    ASSERT_TRUE(current && next && prepared);
    EXPECT_TRUE(current->Object().ActiveInHierarchy());
    EXPECT_TRUE(next->Object().ActiveInHierarchy());
    EXPECT_FALSE(prepared->Object().ActiveSelf());
    EXPECT_EQ(current->Object().Parent(), loader.mParentEggShoot.Get());
    EXPECT_EQ(next->Object().Parent(), loader.mParentEggShootNext.Get());
    EXPECT_EQ(prepared->Object().Parent(), loader.mParentEggShootNext.Get());
    EXPECT_TRUE(Near(current->Object().LocalPosition(), loader.mEggShootPos->LocalPosition()));
    EXPECT_TRUE(Near(next->Object().LocalPosition(), loader.mEggShootNextPos->LocalPosition()));
    // Loaded eggs are ready to fly: no cell, the shot layer, no collider until launched.
    for (const Egg* egg : {current, next, prepared}) {
        EXPECT_EQ(egg->gridPosition, Node::NoCell());
        EXPECT_EQ(egg->Object().Tag(), "EggShoot");
        EXPECT_FALSE(egg->isFinish);
    }
}

TEST(PlayerLoaderTest, DrawsOnlyAmongTheColoursInPlay) {
    GamePlay play;  // endless, easy: three colours, ids 1..3
    ASSERT_EQ(play.GetBoard().mNumber_Color_Random, 3);
    std::set<int> seen;
    // Forty reloads inspect 120 eggs, which gives each colour ample chance to turn up. Comparing
    // the whole set also catches an id outside 1 to 3.
    for (int i = 0; i < 40; ++i) {
        EventDispatcher::Instance().Dispatch(EventKey::LOAD_EGG_SHOOT);
        for (const Egg* egg : {play.Loader().EggShoot(), play.Loader().EggShootNext(),
                               play.Loader().EggShootReadyNext()}) {
            ASSERT_NE(egg, nullptr);
            seen.insert(egg->id);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    // With one colour left the draw can only be index 0, while ids start at 1. The loader has to
    // pick up the changed count at the next load.
    play.GetBoard().mNumber_Color_Random = 1;
    for (int i = 0; i < 10; ++i) {
        EventDispatcher::Instance().Dispatch(EventKey::LOAD_EGG_SHOOT);
        EXPECT_EQ(play.Loader().randomEgg, 0);
        EXPECT_EQ(play.Loader().EggShootReadyNext()->id, 1);
    }
}

// Looks at direct children and skips inactive ones, since the hidden prepared egg shares its
// parent with the next egg and must not be counted.
int ShownEggsUnder(const engine::SceneObject* parent) {
    int shown = 0;
    for (const engine::SceneObject* child : parent->Children())
        if (child->ActiveInHierarchy() && child->GetComponent<Egg>()) ++shown;
    return shown;
}

TEST(PlayerLoaderTest, ReloadingPutsTheOldQueueAway) {
    GamePlay play;
    for (int i = 0; i < 3; ++i) EventDispatcher::Instance().Dispatch(EventKey::LOAD_EGG_SHOOT);
    // Old eggs left active would raise these counts, up to 4 after the first fill and three
    // reloads.
    EXPECT_EQ(ShownEggsUnder(play.Loader().mParentEggShoot.Get()), 1);
    EXPECT_EQ(ShownEggsUnder(play.Loader().mParentEggShootNext.Get()), 1);
}

TEST(PlayerLoaderTest, NextEggMovesUpThePreparedOneAndDrawsANewOne) {
    GamePlay play;
    PlayerLoader& loader = play.Loader();
    Egg* next = loader.EggShootNext();
    Egg* prepared = loader.EggShootReadyNext();
    loader.SetEggShoot(nullptr);  // as after a throw
    loader.SetNextEggShoot();
    EXPECT_TRUE(loader.IsLoadingEgg());
    EXPECT_EQ(loader.EggShoot(), next);
    EXPECT_EQ(next->Object().Parent(), loader.mParentEggShoot.Get());
    // The swing passes up and to the left of where the egg started, then into the slingshot.
    const engine::Vec2 waypoint = next->Object().LocalPosition() + engine::Vec2{-0.7f, 0.7f};
    // waypoint is taken after the egg has its new parent and before a frame is stepped, so it
    // shares the local space of the samples below. The smallest distance is kept because a frame
    // need not land exactly on the waypoint.
    float closest = 1e9f;
    for (int frame = 0; frame < 4; ++frame) {
        play.Step();
        EXPECT_TRUE(loader.IsLoadingEgg());
        closest =
            std::min(closest, engine::Vec2::Distance(next->Object().LocalPosition(), waypoint));
    }
    EXPECT_LT(closest, 0.1f) << closest;
    // Four frames are 0.067 s of a 0.1 s swing, so another 0.1 s is enough to finish it.
    play.StepSeconds(0.1);
    EXPECT_FALSE(loader.IsLoadingEgg());
    EXPECT_TRUE(Near(next->Object().LocalPosition(), loader.mEggShootPos->LocalPosition()));
    EXPECT_EQ(loader.EggShootNext(), prepared);
    EXPECT_TRUE(prepared->Object().ActiveInHierarchy());
    ASSERT_NE(loader.EggShootReadyNext(), nullptr);
    EXPECT_NE(loader.EggShootReadyNext(), prepared);
    EXPECT_FALSE(loader.EggShootReadyNext()->Object().ActiveSelf());
}

TEST(PlayerLoaderTest, ALoadDuringTheSwingKeepsTheFreshQueue) {
    GamePlay play;
    PlayerLoader& loader = play.Loader();
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    ASSERT_TRUE(play.Harness().StepUntil([&] { return loader.IsLoadingEgg(); }, 60));
    // Held weakly so that the last check can tell an egg kept for reuse from a destroyed one.
    const engine::Weak<Egg> swinging = loader.EggShoot();

    EventDispatcher::Instance().Dispatch(EventKey::LOAD_EGG_SHOOT);
    Egg* current = loader.EggShoot();
    Egg* next = loader.EggShootNext();
    Egg* prepared = loader.EggShootReadyNext();
    ASSERT_TRUE(current && next && prepared);
    EXPECT_FALSE(loader.IsLoadingEgg());
    // This is three times the length of a swing, so a landing left over from the interrupted one
    // would have come by now and moved the fresh queue up.
    play.StepSeconds(0.3);

    EXPECT_EQ(loader.EggShoot(), current);
    EXPECT_EQ(loader.EggShootNext(), next);
    EXPECT_EQ(loader.EggShootReadyNext(), prepared);
    EXPECT_FALSE(loader.IsLoadingEgg());
    EXPECT_FALSE(prepared->Object().ActiveSelf());
    EXPECT_EQ(ShownEggsUnder(loader.mParentEggShoot.Get()), 1);
    EXPECT_EQ(ShownEggsUnder(loader.mParentEggShootNext.Get()), 1);
    EXPECT_TRUE(Near(current->Object().LocalPosition(), loader.mEggShootPos->LocalPosition()));
    // The swinging egg went back to its pool rather than being thrown away.
    EXPECT_TRUE(swinging);
}

TEST(PlayerLoaderTest, ASecondAdvanceLandsTheRunningSwingFirst) {
    GamePlay play;
    PlayerLoader& loader = play.Loader();
    Egg* next = loader.EggShootNext();
    Egg* prepared = loader.EggShootReadyNext();
    loader.SetEggShoot(nullptr);
    loader.SetNextEggShoot();
    play.Step();

    // The slot is cleared while next is still on its way, so the landing cannot rely on EggShoot()
    // to find its egg. That landing must come before the second swing, because it moves prepared
    // into the next slot and draws drawnByFirst; without it there would be no next egg to swing
    // in.
    loader.SetEggShoot(nullptr);
    loader.SetNextEggShoot();
    // The first swing ended in place and moved the queue up before the second began.
    EXPECT_TRUE(Near(next->Object().LocalPosition(), loader.mEggShootPos->LocalPosition()));
    EXPECT_EQ(loader.EggShoot(), prepared);
    Egg* drawnByFirst = loader.EggShootReadyNext();
    ASSERT_NE(drawnByFirst, nullptr);

    play.StepSeconds(0.3);
    EXPECT_FALSE(loader.IsLoadingEgg());
    EXPECT_EQ(loader.EggShootNext(), drawnByFirst);
    EXPECT_TRUE(drawnByFirst->Object().ActiveInHierarchy());
    ASSERT_NE(loader.EggShootReadyNext(), nullptr);
    EXPECT_NE(loader.EggShootReadyNext(), drawnByFirst);
    EXPECT_EQ(ShownEggsUnder(loader.mParentEggShootNext.Get()), 1);
}

TEST(PlayerLoaderTest, TutorialHoldsOnlyTheCurrentEggAndNeverRefills) {
    GamePlay play(gameplay_test::InMode(GameMode::Tutorial));
    // The practice game's tutorial steps cover the screen first.
    PopupUI::Instance()->HideAll();
    PlayerLoader& loader = play.Loader();
    ASSERT_NE(loader.EggShoot(), nullptr);
    EXPECT_EQ(loader.EggShootNext(), nullptr);
    EXPECT_EQ(loader.EggShootReadyNext(), nullptr);
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    EXPECT_EQ(loader.EggShoot(), nullptr);
    // One second is well past the 0.3 s that a throw and a swing take together, so a refill would
    // have shown by now.
    play.StepSeconds(1);
    EXPECT_EQ(loader.EggShoot(), nullptr);
    EXPECT_FALSE(loader.IsLoadingEgg());
}

}  // namespace
