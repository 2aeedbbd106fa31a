#include "game/shooter/DrawLineSight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/CameraController.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/scenes/GamePlayTestSupport.h"

namespace {

using gameplay_test::GamePlay;

DrawLineSight& Sight() {
    return *engine::Engine::Current().GetWorld().FindComponent<DrawLineSight>();
}

TEST(DrawLineSightTest, ThrowSwingsTheHolderForwardAndBackBeforeTheNextEgg) {
    GamePlay play;
    engine::SceneObject& holder = *Sight().mEggHolder.Get();
    play.Gesture(play.AimPoint(90), play.AimPoint(90));
    float highest = 0;
    int framesToTop = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        play.Step();
        if (holder.LocalPosition().y > highest)
            highest = holder.LocalPosition().y, framesToTop = frame;
    }
    EXPECT_NEAR(highest, 1, 0.05);
    EXPECT_GE(framesToTop, 5);
    EXPECT_LE(framesToTop, 7);
    play.StepSeconds(0.1);
    EXPECT_NEAR(holder.LocalPosition().y, 0, 1e-4);
    EXPECT_NE(play.Loader().EggShoot(), nullptr);
}

TEST(DrawLineSightTest, ReleaseThatCannotFireLeavesTheHolderAtRest) {
    GamePlay play;
    engine::SceneObject& holder = *Sight().mEggHolder.Get();
    Egg* next = play.Loader().EggShootNext();
    play.Gesture(play.AimPoint(179), play.AimPoint(179));
    play.StepSeconds(0.5);
    EXPECT_EQ(holder.LocalPosition(), engine::Vec2{});
    EXPECT_EQ(play.Loader().EggShootNext(), next);
}

TEST(DrawLineSightTest, CharactersStandAtTheirAnchorsFromTheBottomOfTheView) {
    GamePlay play;
    DrawLineSight& sight = Sight();
    engine::SceneObject* companion = GamePlayController::Instance()->Character2();
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(sight.mCharacter2.Get(), companion);
    const engine::Vec2 origin = sight.Object().LocalPosition();
    for (auto [character, anchor] : {std::pair{sight.mCharacter1.Get(), sight.mPosCharacter1.Get()},
                                     std::pair{companion, sight.mPosCharacter2.Get()}}) {
        const engine::Vec2 expected = anchor->anchoredPosition / 100 +
                                      engine::Vec2{origin.x, -CameraController::size - origin.y};
        EXPECT_NEAR(character->LocalPosition().x, expected.x, 1e-4);
        EXPECT_NEAR(character->LocalPosition().y, expected.y, 1e-4);
    }
}

}  // namespace
