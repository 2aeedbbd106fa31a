// The Pteranodon in a real endless game: its launch, its flight up the screen, a hit on the egg
// it carries and the colour it brings when it arrives.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "game/board/Egg.h"
#include "game/board/EggLayers.h"
#include "game/flow/CameraController.h"
#include "game/items/ItemController.h"
#include "game/items/KhunglongbayController.h"
#include "game/scenes/GamePlayTestSupport.h"
#include "game/ui/TextTalk.h"
#include "game/ui/TutorialPopup.h"

namespace {

// Runs flights of the egg carrier in a full game and checks how they start, move and end. The
// fixture marks the first flight as explained before the game is built and puts the countdown far
// off, so flights come from Launch or from tests that shorten the countdown. A flight ends either
// by arriving, which adds a colour to the board, or after a hit on its egg, which adds none,
// speeds the flyer up and shortens the next flight.
constexpr double kFrame = 1.0 / 60;

class Pteranodon : public ::testing::Test {
  protected:
    Pteranodon() {
        // Saved before the game is built, so that a launch is not held back by the explanation.
        PrefData::SetTutorialDragonFly(1);
        play = std::make_unique<gameplay_test::GamePlay>();
        items = ItemController::Instance();
        board = &play->GetBoard();
        // No flight of its own during a test unless the test asks for one.
        items->time = 1e6f;
    }

    void Seconds(double seconds) {
        play->Harness().Step(static_cast<int>(seconds / kFrame + 0.5), kFrame);
    }
    // Launches a flight of `duration` seconds and returns the flyer.
    engine::SceneObject* Launch(float duration) {
        // Must be set before the launch for this flight to use it.
        items->mDurationMoveItemEggColor = duration;
        items->ItemEggColor();
        // Null if no flight started, which callers check before they use the flyer.
        return items->khunglongbay.Get();
    }
    bool Flying() const { return items->khunglongbay.Get() != nullptr; }

    std::unique_ptr<gameplay_test::GamePlay> play;
    ItemController* items = nullptr;
    Board* board = nullptr;
};

TEST_F(Pteranodon, TakesOffFromBelowTheViewCarryingTheNextColour) {
    // Read before the launch. With 5 colours in play the used indices are 0 to 4, so the carried
    // egg has index 5 and id 6.
    const int colours = board->mNumber_Color_Random;
    engine::SceneObject* flyer = Launch(5);
    ASSERT_NE(flyer, nullptr);
    EXPECT_TRUE(items->IsItemColorHasExist());
    // Minus the camera size is the lower edge of the view.
    EXPECT_NEAR(flyer->Position().y, -CameraController::size, 1e-4f);
    EXPECT_NEAR(flyer->Position().x, 0, 1e-4f);
    EXPECT_EQ(items->mEggColor, colours);

    Egg* egg = items->mEggFly.Get();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->Id(), colours + 1);  // colour ids start at 1
    EXPECT_EQ(egg->Object().Parent(), flyer);
    EXPECT_EQ(egg->Object().Layer(), EggLayers::ItemEggFly);
    EXPECT_EQ(egg->Object().Tag(), EggTags::ItemEggFly);
    EXPECT_TRUE(egg->IsItemEggFly());
    EXPECT_TRUE(egg->mCollider->Enabled());
    EXPECT_EQ(egg->mImage_Egg->GetComponent<engine::SpriteRenderer>()->sortingOrder,
              items->mLayerItemEgg);
    const auto* carrier = flyer->GetComponent<KhunglongbayController>();
    EXPECT_EQ(egg->Object().LocalPosition(), carrier->mPosEgg->LocalPosition());
    EXPECT_EQ(items->mTxtTalkChar2->mTxt->text, "Pteranodon Coming !!");
}

TEST_F(Pteranodon, ZigzagsUpTheScreenAndAddsItsColourOnArrival) {
    const int colours = board->mNumber_Color_Random;
    engine::SceneObject* flyer = Launch(2);
    ASSERT_NE(flyer, nullptr);
    // The turns lie two bubble sizes inside each side. With a width of 3 and a bubble of 0.5 they
    // would be at -2 and 2.
    const float reach = CameraController::width - 2 * board->sizeBubble;
    float left = 0, right = 0, top = -1e9f;
    bool facedRight = false, facedLeft = false;
    const auto* carrier = flyer->GetComponent<KhunglongbayController>();
    // The cap of 600 frames is 10 s, five times the flight. A flight that never ends then fails
    // the check below instead of hanging the test.
    for (int frame = 0; Flying() && frame < 600; ++frame) {
        Seconds(kFrame);
        // The flight can end inside the step, so the flyer's position is not sampled after that.
        if (!Flying()) break;
        const engine::Vec2 p = flyer->Position();
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
        (carrier->FacesRight() ? facedRight : facedLeft) = true;
    }
    ASSERT_FALSE(Flying());
    // Positions are read once a frame and can miss the exact turning point, hence the tolerance.
    EXPECT_NEAR(left, -reach, 0.15f);
    EXPECT_NEAR(right, reach, 0.15f);
    EXPECT_NEAR(top, CameraController::size, 0.2f);
    EXPECT_TRUE(facedLeft && facedRight);

    EXPECT_EQ(board->mNumber_Color_Random, colours + 1);
    EXPECT_FALSE(items->IsItemColorHasExist());
    EXPECT_FALSE(items->mTweenKL.has_value());
    // The flyer is switched off, not destroyed, so the pointer can still be read here.
    EXPECT_FALSE(flyer->ActiveSelf());
    EXPECT_EQ(items->mEggFly.Get(), nullptr);
    // An arrival puts the duration back to the default, replacing the 2 s set for this launch.
    EXPECT_EQ(items->mDurationMoveItemEggColor, items->mDefaultDuration);
}

TEST_F(Pteranodon, HitEggIsGoneAndTheFlyerLeavesThreeTimesFaster) {
    const int colours = board->mNumber_Color_Random;
    engine::SceneObject* flyer = Launch(3);
    Seconds(1);
    Egg* egg = items->mEggFly.Get();
    ASSERT_NE(egg, nullptr);
    items->SetDeaciveItemEggColor();
    EXPECT_FALSE(egg->Object().ActiveSelf());
    EXPECT_FALSE(items->IsItemColorHasExist());
    // The hit takes 0.2 s off the 3 s for the next flight. The present one is sped up separately.
    EXPECT_FLOAT_EQ(items->mDurationMoveItemEggColor, 2.8f);
    // Two of three seconds were left; at three times the speed that is about 0.67 s.
    Seconds(0.55);
    EXPECT_TRUE(Flying());
    // Now 0.8 s after the hit, past the 0.67 s the flyer needed to leave.
    Seconds(0.25);
    EXPECT_FALSE(Flying());
    EXPECT_FALSE(flyer->ActiveSelf());
    EXPECT_EQ(board->mNumber_Color_Random, colours);
    // Unlike an arrival, the end of a hit flight leaves the shortened duration in place.
    EXPECT_FLOAT_EQ(items->mDurationMoveItemEggColor, 2.8f);
}

TEST_F(Pteranodon, EachHitShortensTheNextFlightDownToAFloor) {
    // Each hit takes 0.2 off until the floor: 1.0 gives 0.8, 0.6, 0.4 and then 0.4 again.
    items->mDurationMoveItemEggColor = 1.0f;
    std::vector<float> durations;
    for (int hit = 0; hit < 4; ++hit) {
        Launch(items->mDurationMoveItemEggColor);
        ASSERT_TRUE(Flying());
        items->SetDeaciveItemEggColor();
        durations.push_back(items->mDurationMoveItemEggColor);
        // Long enough for the flyer to leave: at three times the speed even a full 1 s flight
        // takes about 0.33 s. It must be gone before the next launch.
        Seconds(1);
        ASSERT_FALSE(Flying());
    }
    ASSERT_EQ(durations.size(), 4u);
    EXPECT_NEAR(durations[0], 0.8f, 1e-5f);
    EXPECT_NEAR(durations[1], 0.6f, 1e-5f);
    EXPECT_NEAR(durations[2], 0.4f, 1e-5f);
    EXPECT_NEAR(durations[3], 0.4f, 1e-5f);
}

TEST_F(Pteranodon, SecondTouchInTheSameStepCountsOnce) {
    Launch(3);
    items->SetDeaciveItemEggColor();
    // No step runs between the calls. Counting both would give 2.6 instead of 2.8.
    items->SetDeaciveItemEggColor();
    EXPECT_FLOAT_EQ(items->mDurationMoveItemEggColor, 2.8f);
}

TEST_F(Pteranodon, CountdownLaunchesOneFlightAtATime) {
    // mTimeSpawn is the value the countdown restarts from, and time is what is left of it.
    items->mTimeSpawn = 2;
    items->time = 1.5f;
    Seconds(1);
    // Half a second is left and shows as 0, so a displayed 0 does not yet mean a launch.
    EXPECT_EQ(items->mTxtCountDown->text, "0");
    EXPECT_FALSE(Flying());
    // 1.6 s in total passes the 1.5 s that were left, so the flight starts and the countdown is
    // set back to 2.
    Seconds(0.6);
    ASSERT_TRUE(Flying());
    EXPECT_EQ(items->mTxtCountDown->text, "2");
    // The countdown waits while the flight runs.
    Seconds(1);
    EXPECT_FLOAT_EQ(items->time, 2);
}

TEST_F(Pteranodon, FirstFlightIsExplainedAndFliesWhenTheExplanationCloses) {
    // Undoes the fixture's setting, so this flight counts as the first.
    PrefData::SetTutorialDragonFly(0);
    items->mTimeSpawn = 5;
    items->time = 0.1f;
    Seconds(0.5);
    // The flag is saved when the explanation appears, not when it is closed.
    EXPECT_TRUE(PrefData::TutorialDragonFly());
    auto* explanation = play->Harness().GetWorld().FindComponent<TutorialPopup>();
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->CurrentStep()->id, TutorialPopup::kIdPteranodon);
    EXPECT_TRUE(explanation->btnClose->Object().ActiveSelf());
    EXPECT_FALSE(explanation->btnNext->Object().ActiveSelf());
    EXPECT_FALSE(Flying());
    explanation->Hide();
    play->Step(2);
    EXPECT_TRUE(Flying());
}

TEST_F(Pteranodon, NoMoreFlightsOnceEveryColourIsInPlay) {
    // One colour short of the full set, so the single flight below brings in the last one.
    board->mNumber_Color_Random = static_cast<int>(board->mEggs.size()) - 1;
    Launch(0.5f);
    Seconds(1);
    ASSERT_EQ(board->mNumber_Color_Random, static_cast<int>(board->mEggs.size()));
    items->mTimeSpawn = 1;
    items->time = 0.5f;
    // A marker text: a countdown that was still running would overwrite it.
    items->mTxtCountDown->text = "unchanged";
    Seconds(3);
    EXPECT_FALSE(Flying());
    EXPECT_EQ(items->mTxtCountDown->text, "unchanged");
}

// A real shot at the carried egg, with the flight held still.
struct ShotCase {
    const char* name;
    EggStyle style;
    // Whether the shot is used up together with the carried egg or flies on.
    bool shotBreaks;
};

void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.name;
}

class PteranodonShot : public Pteranodon, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(PteranodonShot, TakesTheCarriedEgg) {
    Launch(7);
    Seconds(3);
    ASSERT_TRUE(Flying());
    // Holds the target still, so that a straight aim at its present position hits.
    items->mTweenKL->Pause();
    // The shot must have finished loading before it can be restyled and fired.
    play->Harness().StepUntil(
        [&] { return play->Loader().EggShoot() && !play->Loader().IsLoadingEgg(); }, 120);
    Egg* shot = play->Loader().EggShoot();
    ASSERT_NE(shot, nullptr);
    shot->SetEggStyle(GetParam().style);
    const engine::Vec2 target = items->mEggFly->Object().Position();
    play->Shooter().Shoot((target - shot->Object().Position()).Normalized());
    // The carried egg being gone is the sign of the hit; the shot's own state is read right after
    // it.
    ASSERT_TRUE(play->Harness().StepUntil([&] { return !items->IsItemColorHasExist(); }, 120));
    EXPECT_EQ(shot->isFallDown, GetParam().shotBreaks);
    EXPECT_EQ(shot->IsFinish(), GetParam().shotBreaks);
}

INSTANTIATE_TEST_SUITE_P(Shots, PteranodonShot,
                         ::testing::Values(ShotCase{"PlainShotBreaksToo", EggStyle::None, true},
                                           ShotCase{"ItemShotFliesOn", EggStyle::Item_Mul_Points_X2,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
