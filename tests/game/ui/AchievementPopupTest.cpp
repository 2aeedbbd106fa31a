// The achievements: each row's progress, the claim that pays one piece of the achievement
// character once, and the list's height.
#include "game/ui/AchievementPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "PopupTestScene.h"
#include "game/collection/AchievementData.h"
#include "game/collection/CharacterResource.h"
#include "game/save/PrefData.h"
#include "game/ui/AchievementDataItem.h"
#include "game/ui/PanelTemplates.h"

namespace {

// Fixture that opens the achievement popup over an in-memory store. Tests write the counters first
// and then call Open, because the rows take their progress from the store when the popup is
// initialised.
class AchievementPopupTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;
    AchievementPopup* popup = nullptr;
    // Bound when the fixture is constructed, before SetUp runs, so the achievement table must be
    // readable without a scene and must contain id 6.
    const AchievementInfor& revives = *AchievementData::Instance().GetAchievement(6);

    void SetUp() override {
        engine::Prefs().OpenInMemory();
        RegisterPanelTemplates();
        popup_test::RegisterScenes(h);
        h.LoadScene(popup_test::kWithoutAds);
    }
    void TearDown() override { engine::Prefs().OpenInMemory(); }

    // Show hands the panel back through the popup reference, and Init then builds the rows.
    // Calling it again replaces the rows, so a row reference taken earlier must not be used
    // afterwards.
    void Open() {
        PopupUI::Instance()->Show(popup, {}, ShowType::DissmissCurrent);
        ASSERT_NE(popup, nullptr);
        popup->Init();
    }
    // Matches by address, not by id, so the goal passed in must be the entry inside
    // AchievementData and not a copy. If none matches, the test is marked failed and the first row
    // is returned, only because a reference has to be returned.
    AchievementDataItem& Row(const AchievementInfor& goal) {
        for (const engine::Weak<AchievementDataItem>& item : popup->items)
            if (item->mAchievementData == &goal) return *item;
        ADD_FAILURE() << "no row for " << goal.Id;
        return *popup->items.front();
    }
    bool PieceCollected(const AchievementInfor& goal) {
        return PrefData::GetUnlockPieceCharacter(CharacterResource::kAchievementId,
                                                 goal.rewardPiece);
    }
};

// One counter value and the row it should produce; the texts and fills are worked out for a goal
// of 5.
struct ProgressCase {
    const char* name;
    int counter;  // of a goal that needs 5
    const char* text;
    float fill;
    bool claimable;
};

class AchievementProgressTest : public AchievementPopupTest,
                                public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(AchievementProgressTest, TheRowShowsTheCounterAgainstItsGoal) {
    // Guards the table below: if the goal of this achievement changed, its texts and fills would
    // no longer apply.
    ASSERT_EQ(revives.neededValue, 5);
    const ProgressCase& c = GetParam();
    PrefData::SetInt(revives.PrefKey, c.counter);
    Open();
    AchievementDataItem& row = Row(revives);
    EXPECT_EQ(row.mTxtProcess->text, c.text);
    EXPECT_FLOAT_EQ(row.Process->fillAmount, c.fill);
    EXPECT_EQ(row.buttonClaim->Object().ActiveSelf(), c.claimable);
    // The bar has three looks: mSpriteProgress while the goal is open, mSprites[1] when it can be
    // claimed, and mSprites[0] once it has been claimed.
    EXPECT_EQ(row.Process->texture, c.claimable ? row.mSprites[1] : row.mSpriteProgress);
    EXPECT_FLOAT_EQ(row.mIconChar->anchoredPosition.y,
                    c.claimable ? AchievementDataItem::kIconRaise : 0);
    EXPECT_EQ(row.mIconChar->Object().GetComponent<engine::UiImage>()->texture,
              row.mSpritesChar[static_cast<size_t>(revives.rewardPiece)]);
}

// The fill is counter over goal, so 3 of 5 gives 0.6. A counter beyond the goal is capped for
// display: 12 is shown as "5 / 5" with a full bar and can still be claimed.
INSTANTIATE_TEST_SUITE_P(Counters, AchievementProgressTest,
                         ::testing::Values(ProgressCase{"None", 0, "0 / 5", 0, false},
                                           ProgressCase{"Some", 3, "3 / 5", 0.6f, false},
                                           ProgressCase{"Reached", 5, "5 / 5", 1, true},
                                           ProgressCase{"Passed", 12, "5 / 5", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementPopupTest, EveryAchievementHasARowWithItsTitle) {
    Open();
    const AchievementData& data = AchievementData::Instance();
    ASSERT_EQ(popup->items.size(), data.achievementInfors.size());
    for (size_t i = 0; i < popup->items.size(); ++i)
        EXPECT_EQ(popup->items[i]->mTxtName->text, data.achievementInfors[i].name);
    EXPECT_EQ(popup->txtTitle->text, "ACHIEVEMENT");
    const float rowHeight =
        popup->items.front()->Object().GetComponent<engine::UiRect>()->sizeDelta.y;
    // The content height is the sum of the rows plus a gap of one unit between neighbours: three
    // rows of height 100 would need 302.
    EXPECT_FLOAT_EQ(popup->mContent->sizeDelta.y,
                    rowHeight * static_cast<float>(popup->items.size()) +
                        static_cast<float>(popup->items.size() - 1));
    Open();
    EXPECT_EQ(popup->items.size(), data.achievementInfors.size())
        << "opening again replaces the rows";
}

// Follows one claim from the reward to its lasting state. The claim is stored under its own key,
// apart from the counter, so neither a second press nor a counter that falls back can change it.
TEST_F(AchievementPopupTest, AClaimPaysItsPieceOnceAndStaysClaimed) {
    PrefData::SetInt(revives.PrefKey, revives.neededValue);
    Open();
    AchievementDataItem& row = Row(revives);
    // Drops the sounds made by opening the popup, so that the single record expected below is the
    // claim's own.
    h.GetEngine().Audio().ClearPlayHistory();
    row.OnClaim();
    EXPECT_TRUE(PieceCollected(revives));
    EXPECT_TRUE(revives.HasClaim());
    EXPECT_EQ(PrefData::GetInt(revives.ClaimKey()), 1);
    EXPECT_FALSE(row.buttonClaim->Object().ActiveSelf());
    EXPECT_EQ(row.Process->texture, row.mSprites[0]);
    ASSERT_EQ(h.GetEngine().Audio().PlayHistory().size(), 1u);
    EXPECT_EQ(h.GetEngine().Audio().PlayHistory()[0].clip, "COLLECT_ACHIEVEMENT");

    // The piece taken away again shows whether a second press would pay twice.
    PrefData::SetUnlockPieceCharacter(CharacterResource::kAchievementId, revives.rewardPiece, 0);
    row.OnClaim();
    EXPECT_FALSE(PieceCollected(revives));
    // A per-game counter may fall back later; the claim stays.
    PrefData::SetInt(revives.PrefKey, 0);
    // The counter is now 0, yet the row must be drawn full and claimed: the stored claim takes
    // precedence over the counter.
    row.SetUI();
    EXPECT_EQ(row.Process->texture, row.mSprites[0]);
    EXPECT_FLOAT_EQ(row.Process->fillAmount, 1);
}

// The counter is one short, 4 of 5. OnClaim is called directly although the button is hidden, so
// the refusal has to come from OnClaim itself.
TEST_F(AchievementPopupTest, AGoalNotReachedCannotBeClaimed) {
    PrefData::SetInt(revives.PrefKey, revives.neededValue - 1);
    Open();
    Row(revives).OnClaim();
    EXPECT_FALSE(PieceCollected(revives));
    EXPECT_FALSE(revives.HasClaim());
}

// The number of unlocked pieces reaches the full count only if the goals together cover each
// piece. Two goals paying the same piece with none paying another would leave the character
// incomplete.
TEST_F(AchievementPopupTest, ClaimingEveryAchievementCompletesTheAchievementCharacter) {
    const AchievementData& data = AchievementData::Instance();
    for (const AchievementInfor& goal : data.achievementInfors)
        PrefData::SetInt(goal.PrefKey, goal.neededValue);
    Open();
    for (const engine::Weak<AchievementDataItem>& item : popup->items) item->OnClaim();
    const Character& reward =
        *CharacterResource::Instance().GetCharacter(CharacterResource::kAchievementId);
    EXPECT_EQ(reward.NumberUnLockPiece(), reward.PieceCount());
    EXPECT_TRUE(reward.IsClaim());
}

TEST_F(AchievementPopupTest, ACounterNeverWrittenReadsAsZero) {
    Open();
    for (const engine::Weak<AchievementDataItem>& item : popup->items) {
        EXPECT_EQ(item->mTxtProcess->text,
                  "0 / " + std::to_string(item->mAchievementData->neededValue));
        EXPECT_FALSE(item->buttonClaim->Object().ActiveSelf());
    }
}

// Close does not take the panel off the stack at once: it still counts as active right after the
// call and is gone after two steps.
TEST_F(AchievementPopupTest, TheCloseButtonHidesItOneFrameLater) {
    Open();
    popup->Close();
    EXPECT_TRUE(PopupUI::Instance()->Activing(popup));
    h.Step(2);
    EXPECT_FALSE(PopupUI::Instance()->Activing(popup));
}

}  // namespace
