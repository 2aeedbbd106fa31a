// What the bot reads from a game beyond its egg table: the Pteranodon's flights, the bombs, the
// pieces, and where the flying egg goes; and the aim that meets it.
#include "game/bot/GameWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "game/board/ShooterLink.h"
#include "game/bot/BotAim.h"
#include "game/items/ItemController.h"
#include "game/scenes/GamePlayTestSupport.h"

namespace {

class GameWatchTest : public ::testing::Test {
  protected:
    GameWatchTest() {
        PrefData::SetTutorialDragonFly(1);
        play = std::make_unique<gameplay_test::GamePlay>();
        items = ItemController::Instance();
        board = &play->GetBoard();
        items->time = 1e6f;  // no flight unless the test launches one
        Frames(1);
    }

    // Steps `frames` frames, the watch looking after each as the bot does.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            play->Step();
            watch.Look(*board, items, engine::Time::DeltaTime());
        }
    }
    void Launch(float duration) {
        items->mDurationMoveItemEggColor = duration;
        items->ItemEggColor();
    }
    bool Flying() const { return items->khunglongbay.Get() != nullptr; }

    std::unique_ptr<gameplay_test::GamePlay> play;
    ItemController* items = nullptr;
    Board* board = nullptr;
    GameWatch watch;
};

TEST_F(GameWatchTest, AFlightThatArrivesWithItsEggAddsAColour) {
    Launch(1);
    Frames(90);
    ASSERT_FALSE(Flying());
    EXPECT_EQ(watch.coloursAdded, 1);
    EXPECT_EQ(watch.shotDown, 0);
    EXPECT_FALSE(watch.EggInFlight());
}

TEST_F(GameWatchTest, AHitEggIsShotDownAndAddsNothingWhenTheFlyerArrives) {
    Launch(2);
    Frames(20);
    items->SetDeaciveItemEggColor();
    Frames(1);
    EXPECT_EQ(watch.shotDown, 1);
    EXPECT_FALSE(watch.EggInFlight()) << "nothing left to aim at";
    Frames(120);
    ASSERT_FALSE(Flying());
    EXPECT_EQ(watch.shotDown, 1);
    EXPECT_EQ(watch.coloursAdded, 0);
}

TEST_F(GameWatchTest, TheEggInFlightMovesAsItsVelocitySays) {
    Launch(6);
    Frames(60);
    const std::optional<GameWatch::FlyingEgg> seen = watch.EggInFlight();
    ASSERT_TRUE(seen);
    EXPECT_GT(seen->velocity.y, 0) << "it flies up the screen";
    Frames(3);
    const engine::Vec2 guess = seen->position + seen->velocity * (3.0f / 60);
    const engine::Vec2 now = items->mEggFly->Object().Position();
    EXPECT_LT(engine::Vec2::Distance(guess, now), 0.1f);
}

TEST_F(GameWatchTest, CountsBombsAndPiecesOfThisBoardOnly) {
    board->mCountUseItemBoom += 2;
    board->hasEggChar = true;
    Frames(1);
    board->hasEggChar = false;  // the character egg won its piece
    Frames(1);
    EXPECT_EQ(watch.bombs, 2);
    EXPECT_EQ(watch.piecesWon, 1);

    // A new board starts from its own counters.
    watch.Forget();
    board->mCountUseItemBoom = 7;
    Frames(2);
    EXPECT_EQ(watch.bombs, 2);
}

TEST_F(GameWatchTest, TheInterceptMeetsATargetMovingAcrossTheField) {
    const engine::Vec2 origin = play->ShooterPosition();
    const float speed = ShooterLink::Speed();
    ASSERT_GT(speed, 0);
    const engine::Vec2 target = origin + engine::Vec2{-3, 4};
    const engine::Vec2 velocity{2.5f, 1};
    const float delay = 0.1f;
    const std::optional<AimPlan> plan = BotAim::Intercept(*board, *engine::Physics2D::Current(),
                                                          origin, speed, target, velocity, delay);
    ASSERT_TRUE(plan);
    // The shot and the target are at the same place at some moment after the delay.
    float closest = 1e9f;
    for (float t = 0; t < 2; t += 0.001f)
        closest = std::min(closest, engine::Vec2::Distance(origin + plan->direction * (speed * t),
                                                           target + velocity * (delay + t)));
    EXPECT_LT(closest, 0.05f);

    // Straight down cannot be fired.
    EXPECT_FALSE(BotAim::Intercept(*board, *engine::Physics2D::Current(), origin, speed,
                                   origin + engine::Vec2{0, -2}, {}, delay));
}

}  // namespace
