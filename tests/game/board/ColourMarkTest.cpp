// The colour-blind aid: with it on, every egg carries the mark of its colour, and no two
// colours share a mark.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/board/ColourMark.h"
#include "game/scenes/GamePlayTestSupport.h"
#include "game/ui/PopupUI.h"
#include "game/ui/SettingPopup.h"

namespace {

using gameplay_test::GamePlay;

// An egg with no aid component, or whose aid has no mark object, counts as not shown.
// ActiveInHierarchy is asked instead of ActiveSelf, so a mark under a hidden parent counts as
// hidden too.
bool MarkShown(const Egg& egg) {
    const auto* aid = egg.Object().GetComponent<ColourMark>();
    return aid && aid->mMark && aid->mMark->ActiveInHierarchy();
}

// Falls back to an empty string when the component, the mark or its renderer is absent, so the
// caller needs a single check for a missing picture.
std::string MarkTexture(const Egg& egg) {
    const auto* aid = egg.Object().GetComponent<ColourMark>();
    const auto* sprite =
        aid && aid->mMark ? aid->mMark->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->texture : "";
}

class ColourMarkTest : public ::testing::TestWithParam<bool> {};

TEST_P(ColourMarkTest, GridAndLoadedEggsFollowTheSetting) {
    const bool on = GetParam();
    GamePlay play(gameplay_test::Unstarted());
    // Written before Start, so that the eggs laid from there on find the setting in place.
    PrefData::SetColorBlindAid(on);
    play.Start();
    play.StepSeconds(1);
    // Over an empty grid the loop would pass without checking an egg.
    ASSERT_FALSE(play.GetBoard().dictionNode.empty());
    for (const auto& [cell, egg] : play.GetBoard().dictionNode)
        EXPECT_EQ(MarkShown(*egg), on) << cell.X << "," << cell.Y;
    ASSERT_NE(play.Loader().EggShoot(), nullptr);
    EXPECT_EQ(MarkShown(*play.Loader().EggShoot()), on);
}

INSTANTIATE_TEST_SUITE_P(Aid, ColourMarkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "On" : "Off");
                         });

TEST(ColourMarkTest, EveryColourHasAMarkOfItsOwn) {
    GamePlay play;
    PrefData::SetColorBlindAid(1);
    std::set<std::string> marks;
    for (engine::Template* tpl : play.GetBoard().mEggs) {
        engine::SceneObject* object = engine::Resources::Instantiate(*tpl, nullptr);
        ASSERT_NE(object, nullptr);
        const std::string mark = MarkTexture(*object->GetComponent<Egg>());
        EXPECT_FALSE(mark.empty());
        // The set drops repeats: with five templates and two sharing a mark it would end at four,
        // and the size check below would fail.
        marks.insert(mark);
    }
    EXPECT_EQ(marks.size(), play.GetBoard().mEggs.size());
}

TEST(ColourMarkTest, TheSettingsSwitchStoresTheAid) {
    GamePlay play;
    // Starts from off, so TurnOnColorBlind has a change to make in both the stored value and the
    // buttons.
    PrefData::SetColorBlindAid(0);
    SettingPopup* settings = nullptr;
    PopupUI::Instance()->Show(settings, {}, ShowType::DissmissCurrent);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->buttonColorBlindOff->Object().ActiveSelf());
    settings->TurnOnColorBlind();
    EXPECT_TRUE(PrefData::ColorBlindAid());
    EXPECT_TRUE(settings->buttonColorBlindOn->Object().ActiveSelf());
    EXPECT_FALSE(settings->buttonColorBlindOff->Object().ActiveSelf());
}

}  // namespace
