// The flyer turns to face the way it moves and carries its egg at its carry point.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/items/KhunglongbayController.h"

namespace {

// Moves a flyer by hand and checks which way its controller faces after the next step. The
// controller keeps the last position in mPosPre, so a move is noticed only once a step follows it.
// Each case starts from a flyer already facing right, which makes both a turn and the lack of one
// visible.
struct MoveCase {
    const char* name;
    engine::Vec2 move;
    bool facesRight;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class FlyerFacing : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FlyerFacing, FacesTheWayItMoved) {
    engine::testing::Harness harness;
    engine::SceneObject& flyer = harness.GetWorld().CreateObject("Flyer");
    auto* controller = flyer.AddComponent<KhunglongbayController>();
    // Lets the controller run once at the starting position before the first move.
    harness.Step();
    flyer.SetPosition({1, 0});
    harness.Step();
    ASSERT_TRUE(controller->FacesRight());
    flyer.SetPosition(flyer.Position() + GetParam().move);
    harness.Step();
    EXPECT_EQ(controller->FacesRight(), GetParam().facesRight);
    EXPECT_EQ(controller->mPosPre, flyer.Position());
}

// Moving straight up turns the flyer left, since only a gain in x counts as right. No movement at
// all keeps the old facing.
INSTANTIATE_TEST_SUITE_P(Moves, FlyerFacing,
                         ::testing::Values(MoveCase{"Left", {-0.5f, 0.2f}, false},
                                           MoveCase{"StraightUp", {0, 0.5f}, false},
                                           MoveCase{"Right", {0.3f, 0.3f}, true},
                                           MoveCase{"NotAtAll", {0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
