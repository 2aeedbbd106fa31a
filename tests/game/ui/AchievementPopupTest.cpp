// The achievements: each row's progress, the claim that pays one piece of the achievement
// character once, and the list's height.
#include "game/ui/AchievementPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "PopupTestScene.h"
#include "TestCaseNames.h"
#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "game/collection/AchievementData.h"
#include "game/collection/CharacterPieces.h"
#include "game/collection/CharacterResource.h"
#include "game/save/PrefData.h"
#include "game/ui/AchievementDataItem.h"
#include "game/ui/PanelTemplates.h"
#include "game/ui/PopupArt.h"

namespace {

// Tests write counters and claims straight into the preferences, open the popup, and then read its
// rows. The store is in memory and opened anew before and after each test, so neither progress nor
// claims carry over to the next one.
class AchievementPopupTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;
    AchievementPopup* popup = nullptr;
    const AchievementInfor& revives = *AchievementData::Instance().GetAchievement(6);

    // The empty store comes before the scene, so that whatever loads with it reads no earlier
    // progress. The templates and scenes must be registered before the scene is loaded.
    void SetUp() override {
        engine::Prefs().OpenInMemory();
        RegisterPanelTemplates();
        popup_test::RegisterScenes(h);
        h.LoadScene(popup_test::kWithoutAds);
    }
    void TearDown() override { engine::Prefs().OpenInMemory(); }

    // Show sets the popup pointer, and Init fills the rows from the preferences as they are then.
    // Counters must therefore be written before this call; a row already built needs SetUI to show
    // a later change. A failed assertion here returns from this helper only, not from the test
    // that called it.
    void Open() {
        PopupUI::Instance()->Show(popup, {}, ShowType::DissmissCurrent);
        ASSERT_NE(popup, nullptr);
        popup->Init();
    }
    // Rows are matched by address: each item points at an entry of the shared AchievementData, so
    // a copied AchievementInfor would never be found.
    AchievementDataItem& Row(const AchievementInfor& goal) {
        for (const engine::Weak<AchievementDataItem>& item : popup->items)
            if (item->mAchievementData == &goal) return *item;
        // A reference must be returned even when nothing matches. The failure is recorded first,
        // and the first row then stands in, which needs a list that is not empty.
        ADD_FAILURE() << "no row for " << goal.Id;
        return *popup->items.front();
    }
    // A piece is stored under the achievement character and the goal's rewardPiece, apart from the
    // claim flag, so tests can change one without the other.
    bool PieceCollected(const AchievementInfor& goal) {
        return PrefData::GetUnlockPieceCharacter(CharacterResource::kAchievementId,
                                                 goal.rewardPiece);
    }
};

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
    // The expected texts and fills in the cases are written for a goal of 5. If the data changes,
    // the test stops here instead of failing on every text.
    ASSERT_EQ(revives.neededValue, 5);
    const ProgressCase& c = GetParam();
    PrefData::SetInt(revives.PrefKey, c.counter);
    Open();
    AchievementDataItem& row = Row(revives);
    // The shown counter is capped at the goal: 12 of 5 still reads "5 / 5" with a full bar, while
    // 3 of 5 fills 0.6.
    EXPECT_EQ(row.mTxtProcess->text, c.text);
    EXPECT_FLOAT_EQ(row.Process->fillAmount, c.fill);
    EXPECT_EQ(row.buttonClaim->Object().ActiveSelf(), c.claimable);
    // The bar's picture tells three states apart: mSpriteProgress below the goal, mSprites[1] when
    // the reward can be claimed, and mSprites[0] once it is claimed.
    EXPECT_EQ(row.Process->texture, c.claimable ? row.mSprites[1] : row.mSpriteProgress);
    // The reward icon is raised only while the claim button shows.
    EXPECT_FLOAT_EQ(row.mIconChar->anchoredPosition.y,
                    c.claimable ? AchievementDataItem::kIconRaise : 0);
    EXPECT_EQ(row.mIconChar->Object().GetComponent<engine::UiImage>()->texture,
              row.mSpritesChar[static_cast<size_t>(revives.rewardPiece)]);
}

// GoogleTest allows no spaces or punctuation in case names, so the names here are single words and
// are used as they are.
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
    // Rows must also keep the order of the data, as they are compared index by index.
    for (size_t i = 0; i < popup->items.size(); ++i)
        EXPECT_EQ(popup->items[i]->mTxtName->text, data.achievementInfors[i].name);
    EXPECT_EQ(popup->txtTitle->text, "ACHIEVEMENT");
    // The content is as high as all rows plus a gap of 1 between neighbours, with none after the
    // last: 3 rows of 100 would need 302.
    const float rowHeight =
        popup->items.front()->Object().GetComponent<engine::UiRect>()->sizeDelta.y;
    EXPECT_FLOAT_EQ(popup->mContent->sizeDelta.y,
                    rowHeight * static_cast<float>(popup->items.size()) +
                        static_cast<float>(popup->items.size() - 1));
    Open();
    EXPECT_EQ(popup->items.size(), data.achievementInfors.size())
        << "opening again replaces the rows";
}

TEST_F(AchievementPopupTest, AClaimPaysItsPieceOnceAndStaysClaimed) {
    PrefData::SetInt(revives.PrefKey, revives.neededValue);
    Open();
    AchievementDataItem& row = Row(revives);
    // Opening the popup may play sounds of its own; clearing the history leaves only those of the
    // claim to count.
    h.GetEngine().Audio().ClearPlayHistory();
    // One claim must do four things together: give the piece, store the claim flag, hide the
    // button and change the bar's picture.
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
    // SetUI reads the preferences again. With the counter at 0 an unclaimed row would show an
    // empty bar, but a claimed one stays full.
    row.SetUI();
    EXPECT_EQ(row.Process->texture, row.mSprites[0]);
    EXPECT_FLOAT_EQ(row.Process->fillAmount, 1);
}

TEST_F(AchievementPopupTest, AGoalNotReachedCannotBeClaimed) {
    PrefData::SetInt(revives.PrefKey, revives.neededValue - 1);
    Open();
    // The button is hidden at 4 of 5, so OnClaim is called directly: the method itself must check
    // the goal and not rely on the button.
    Row(revives).OnClaim();
    EXPECT_FALSE(PieceCollected(revives));
    EXPECT_FALSE(revives.HasClaim());
}

TEST_F(AchievementPopupTest, ClaimingEveryAchievementCompletesTheAchievementCharacter) {
    const AchievementData& data = AchievementData::Instance();
    for (const AchievementInfor& goal : data.achievementInfors)
        PrefData::SetInt(goal.PrefKey, goal.neededValue);
    Open();
    // The claims run one after another on rows built once, so one claim must not disturb the rows
    // still to come.
    for (const engine::Weak<AchievementDataItem>& item : popup->items) item->OnClaim();
    const Character& reward =
        *CharacterResource::Instance().GetCharacter(CharacterResource::kAchievementId);
    // The goals' reward pieces must together cover the whole character; two goals paying the same
    // piece would leave the count short. The last piece also makes the character count as claimed,
    // with no further call.
    EXPECT_EQ(reward.NumberUnLockPiece(), reward.PieceCount());
    EXPECT_TRUE(reward.IsClaim());
}

// Nothing is written before opening, so every row must show zero progress and no claim button.
TEST_F(AchievementPopupTest, ACounterNeverWrittenReadsAsZero) {
    Open();
    for (const engine::Weak<AchievementDataItem>& item : popup->items) {
        EXPECT_EQ(item->mTxtProcess->text,
                  "0 / " + std::to_string(item->mAchievementData->neededValue));
        EXPECT_FALSE(item->buttonClaim->Object().ActiveSelf());
    }
}

enum class GoalState { Locked, Claimable, Claimed };

std::ostream& operator<<(std::ostream& out, GoalState state) {
    switch (state) {
        case GoalState::Locked:
            return out << "Locked";
        case GoalState::Claimable:
            return out << "Claimable";
        case GoalState::Claimed:
            return out << "Claimed";
    }
    // Reached only by a value outside the three enumerators; it gives the function a return on
    // every path.
    return out;
}

class AchievementRowLayoutTest : public AchievementPopupTest,
                                 public ::testing::WithParamInterface<GoalState> {
  protected:
    // Screen rectangles put parts with different parents into one space, so that they can be
    // compared.
    static engine::Rect RectOf(const engine::Component& part) {
        return part.Object().GetComponent<engine::UiRect>()->ScreenRect();
    }
    // Touching the outer edge still counts as inside.
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
    // Parts that only share an edge do not overlap: spans 0..10 and 10..20 pass, 0..10 and 9..20
    // do not.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
};

TEST_P(AchievementRowLayoutTest, EveryPartOfARowKeepsClearOfItsBorderAndOfTheOthers) {
    for (const AchievementInfor& goal : AchievementData::Instance().achievementInfors) {
        PrefData::SetInt(goal.PrefKey, GetParam() == GoalState::Locked ? 0 : goal.neededValue);
        // The claim flag is written directly, so the row opens as claimed without a claim being
        // run. The counter is at its goal too, as it would be after a real claim.
        if (GetParam() == GoalState::Claimed) PrefData::SetOwen(goal.ClaimKey(), 1);
    }
    Open();
    h.Step(60);  // the popup's entry pop is over
    for (const engine::Weak<AchievementDataItem>& item : popup->items) {
        const auto* row = item->Object().GetComponent<engine::UiRect>();
        const engine::Rect outer = row->ScreenRect();
        // The card's border and a little air inside it, in screen pixels.
        const float clear = (PopupArt::kCard.borderWidth + 8) * outer.height / row->sizeDelta.y;
        // The border is given in the row's own units. The ratio of screen height to sizeDelta.y
        // turns it into pixels: a row 200 units high drawn 100 px high halves it. The margin is
        // taken off on both sides, hence twice from width and height.
        const engine::Rect inner{outer.x + clear, outer.y + clear, outer.width - 2 * clear,
                                 outer.height - 2 * clear};
        const std::string goal = item->mAchievementData->name;
        // The bar is measured by the parent of the Process fill image, so the whole bar counts and
        // not just its filled part.
        std::vector<std::pair<const char*, engine::Rect>> parts{
            {"title", RectOf(*item->mTxtName)},
            {"bar", RectOf(*item->Process->Object().Parent()->GetComponent<engine::UiRect>())},
            {"reward", RectOf(*item->mIconChar)}};
        // A hidden button takes no room, so its rectangle counts only while it shows.
        if (item->buttonClaim->Object().ActiveInHierarchy())
            parts.emplace_back("claim", RectOf(*item->buttonClaim));
        for (const auto& [name, rect] : parts)
            EXPECT_TRUE(Inside(rect, inner)) << name << " of \"" << goal << "\" leaves its row";
        // Starting b after a compares each pair once and no part with itself: three parts give 3
        // pairs, four give 6.
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(Overlap(parts[a].second, parts[b].second))
                    << parts[a].first << " and " << parts[b].first << " of \"" << goal
                    << "\" overlap";
    }
}

INSTANTIATE_TEST_SUITE_P(States, AchievementRowLayoutTest,
                         ::testing::Values(GoalState::Locked, GoalState::Claimable,
                                           GoalState::Claimed),
                         PrintedCaseName());

TEST_F(AchievementPopupTest, TheRewardPictureShowsThePieceOnTheWholeCharacter) {
    Open();
    const Character& reward =
        *CharacterResource::Instance().GetCharacter(CharacterResource::kAchievementId);
    const engine::Vec2 whole = CharacterPieces::PictureSize(reward);
    engine::Textures& textures = h.GetEngine().GetRenderer().GetTextures();
    for (const engine::Weak<AchievementDataItem>& item : popup->items) {
        const engine::TextureInfo& picture =
            textures.Get(item->mIconChar->Object().GetComponent<engine::UiImage>()->texture);
        // The height is a divisor below, so a picture without a size must stop the test first.
        ASSERT_GT(picture.height, 0);
        // A piece alone is a narrow strip of the character; the whole has its shape.
        EXPECT_NEAR(static_cast<float>(picture.width) / static_cast<float>(picture.height),
                    whole.x / whole.y, 0.1f)
            << item->mAchievementData->name;
    }
}

TEST_F(AchievementPopupTest, AClaimShowsThePieceItPaidUntilATapOrItsTimeEnds) {
    PrefData::SetInt(revives.PrefKey, revives.neededValue);
    Open();
    ASSERT_FALSE(popup->mReward->Object().ActiveSelf());
    AchievementDataItem& row = Row(revives);
    row.OnClaim();
    // This is stricter than ActiveSelf: every parent of the reward view must be active as well, so
    // it is really on show.
    ASSERT_TRUE(popup->mReward->Object().ActiveInHierarchy());
    EXPECT_EQ(popup->mRewardPicture->texture,
              row.mSpritesChar[static_cast<size_t>(revives.rewardPiece)]);
    EXPECT_EQ(popup->mTxtReward->text, "New piece!");
    const Character& reward =
        *CharacterResource::Instance().GetCharacter(CharacterResource::kAchievementId);
    // The store started empty, so this claim pays the character's first piece and the count reads
    // 1 of all its pieces.
    EXPECT_EQ(popup->mTxtRewardName->text,
              reward.name + "  1 / " + std::to_string(reward.PieceCount()));

    popup->mReward->Object().GetComponent<engine::UiButton>()->Click();
    EXPECT_FALSE(popup->mReward->Object().ActiveSelf());

    // A claimed row pays nothing again, so the flag is cleared to make the same row open the
    // reward view a second time.
    PrefData::SetOwen(revives.ClaimKey(), 0);
    row.OnClaim();
    // Frames are counted at 60 a second. The view is checked 10 frames before its time ends and
    // again 10 frames after it: for 2 s that would be frames 110 and 130.
    h.Step(static_cast<int>(AchievementPopup::kRewardSeconds * 60) - 10);
    EXPECT_TRUE(popup->mReward->Object().ActiveSelf());
    h.Step(20);
    EXPECT_FALSE(popup->mReward->Object().ActiveSelf());
}

TEST_F(AchievementPopupTest, TheCloseButtonHidesItOneFrameLater) {
    Open();
    popup->Close();
    // Close does not hide the popup at once: it still counts as active until frames are stepped,
    // so code running right after Close must expect it to be there.
    EXPECT_TRUE(PopupUI::Instance()->Activing(popup));
    h.Step(2);
    EXPECT_FALSE(PopupUI::Instance()->Activing(popup));
}

}  // namespace
