// Each item is explained once, the first time an egg of its kind is loaded: the game stops under
// the explanation and goes on once it is closed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/items/ItemTutorial.h"
#include "game/save/PrefData.h"
#include "game/scenes/GamePlayTestSupport.h"
#include "game/ui/TutorialPopup.h"

namespace {

// Checks that explaining an item egg saves the flag of that item, and that in a real game the
// explanation holds up loading until it is closed. The four saved flags are read as one value, so
// a single comparison shows both that the right one was set and that the others were left alone.
// One test calls ExplainItemEgg directly for each style; the other reaches it through the loader.
// Both clear the flags first, so that the item counts as not yet explained.
struct Flags {
    bool boom, scoreMul, push, sight;
    bool operator==(const Flags&) const = default;
};

// The values fill Flags by position, so they must keep the order of its members.
Flags ReadFlags() {
    return {PrefData::TutorialItemBoom(), PrefData::TutorialItemScoreMul(),
            PrefData::TutorialItemPush(), PrefData::TutorialItemSight()};
}

void ClearFlags() {
    PrefData::SetTutorialItemBoom(0);
    PrefData::SetTutorialItemScoreMul(0);
    PrefData::SetTutorialItemPush(0);
    PrefData::SetTutorialItemSight(0);
}

struct GuideCase {
    const char* name;
    EggStyle style;
    Flags after;
};

void PrintTo(const GuideCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemGuide : public ::testing::TestWithParam<GuideCase> {};

TEST_P(ItemGuide, MarksOnlyItsOwnItemAsExplained) {
    engine::testing::Harness harness;
    ClearFlags();
    ExplainItemEgg(GetParam().style);
    EXPECT_EQ(ReadFlags(), GetParam().after);
}

// X2 and X4 share the one score flag, so explaining either covers both. A plain or character egg
// sets no flag.
INSTANTIATE_TEST_SUITE_P(
    Styles, ItemGuide,
    ::testing::Values(GuideCase{"Bomb", EggStyle::Item_Bom, {true, false, false, false}},
                      GuideCase{"X2", EggStyle::Item_Mul_Points_X2, {false, true, false, false}},
                      GuideCase{"X4", EggStyle::Item_Mul_Points_X4, {false, true, false, false}},
                      GuideCase{"Push", EggStyle::Item_Push, {false, false, true, false}},
                      GuideCase{"Sight", EggStyle::Item_Sight, {false, false, false, true}},
                      GuideCase{"PlainEgg", EggStyle::None, {false, false, false, false}},
                      GuideCase{"CharacterEgg", EggStyle::Charater, {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemGuideInPlay, LoadingTheFirstItemEggExplainsItAndLoadsOn) {
    gameplay_test::GamePlay play;
    ClearFlags();
    PlayerLoader& loader = play.Loader();
    ASSERT_TRUE(play.Harness().StepUntil([&] { return loader.EggShootNext() != nullptr; }, 60));
    // The style is forced on the waiting egg, so the result does not depend on what the loader
    // picked.
    loader.EggShootNext()->SetEggStyle(EggStyle::Item_Push);
    loader.SetNextEggShoot();
    EXPECT_TRUE(PrefData::TutorialItemPush());
    auto* explanation = play.Harness().GetWorld().FindComponent<TutorialPopup>();
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->mTouch, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // With the time scale at 0 these steps do not move the load forward.
    play.Step(10);
    EXPECT_TRUE(loader.IsLoadingEgg()) << "the load waits under the explanation";
    explanation->Hide();
    ASSERT_TRUE(play.Harness().StepUntil([&] { return !loader.IsLoadingEgg(); }, 60));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Closing resumes the same load, so the egg that arrives is the one that was explained.
    EXPECT_EQ(loader.EggShoot()->EggStyle(), EggStyle::Item_Push);
}

}  // namespace
