/*
 * Fills the scrolling list with pooled rows and shows the reward of a claim for a few seconds.
 * Init hands each row its goal and a callback, and a claim in the row comes back through that
 * callback to ShowReward. The reward is hidden by a tap or by a timer, both through HideReward,
 * and `rewardTimer` holds the running timer's id, or 0 when there is none.
 */
#include "game/ui/AchievementPopup.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "game/collection/AchievementData.h"
#include "game/collection/CharacterPieces.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/TextInGame.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/ui/AchievementDataItem.h"
#include "game/ui/DeferredHide.h"

// Gaps lie only between rows: 3 rows of 230 give 690 + 2 = 692. Without the early return, no rows
// would give minus one gap.
float AchievementPopup::ContentHeight(int rows, float rowHeight) {
    if (rows <= 0) return 0;
    return rowHeight * static_cast<float>(rows) + kRowGap * static_cast<float>(rows - 1);
}

namespace {

const std::string kRewardCaption_VI = "Mảnh ghép mới!";
const std::string kRewardCaption_EN = "New piece!";

}  // namespace

void AchievementPopup::Init() {
    HideReward();
    if (txtTitle)
        txtTitle->text = TextInGame::ByLanguage(TextInGame::txtTitleAchievement_VI,
                                                TextInGame::txtTitleAchievement_EN);
    if (!mAchievementData) mAchievementData = &AchievementData::Instance();
    // Init may run again, so the previous rows go back to the pool first; otherwise the new ones
    // would be laid over them.
    for (const engine::Weak<AchievementDataItem>& item : items)
        if (item) Recycle(&item->Object());
    items.clear();
    engine::UiRect* content = mContent.Get();
    if (!content || !mItemPopup) return;
    float rowHeight = 0;
    for (const AchievementInfor& goal : mAchievementData->achievementInfors) {
        engine::SceneObject* object = Spawn(mItemPopup, &content->Object());
        auto* item = object ? object->GetComponent<AchievementDataItem>() : nullptr;
        if (!item) continue;
        object->SetActive(true);
        object->SetLocalScale({1, 1});
        auto* rect = object->GetComponent<engine::UiRect>();
        rowHeight = rect->sizeDelta.y;
        // The position is the row's centre, measured down from the top of the list: with a height
        // of 230 the rows sit at -115, -346 and so on. Counting `items` rather than goals leaves
        // no hole where a spawn was skipped.
        rect->anchoredPosition = {
            0, -(static_cast<float>(items.size()) * (rowHeight + kRowGap) + rowHeight * 0.5f)};
        // The row keeps a pointer into the data asset, not a copy, so the goals must stay in place
        // while rows use them.
        item->mAchievementData = &goal;
        // Held weakly, since a pooled row may outlive the popup.
        item->onClaimed =
            [self = engine::Weak<AchievementPopup>(this)](const AchievementInfor& claimed) {
                if (self) self->ShowReward(claimed);
            };
        item->SetUI();
        items.emplace_back(item);
    }
    content->SetHeight(ContentHeight(static_cast<int>(items.size()), rowHeight));
}

void AchievementPopup::Close() {
    StartSequence(DeferredHide<AchievementPopup>(engine::NextFrame()));
}

void AchievementPopup::ShowReward(const AchievementInfor& goal) {
    const Character* character =
        CharacterResource::Instance().GetCharacter(CharacterResource::kAchievementId);
    engine::UiRect* reward = mReward.Get();
    // The index is checked against the character's pieces before it picks a picture below.
    if (!reward || !character || goal.rewardPiece < 0 ||
        goal.rewardPiece >= character->PieceCount())
        return;
    if (mRewardPicture)
        mRewardPicture->texture = CharacterPieces::RegisterPieceInPlaceTextures(
            *character)[static_cast<size_t>(goal.rewardPiece)];
    if (mTxtReward) mTxtReward->text = TextInGame::ByLanguage(kRewardCaption_VI, kRewardCaption_EN);
    if (mTxtRewardName)
        mTxtRewardName->text = fmt::format("{}  {} / {}", character->name,
                                           character->NumberUnLockPiece(), character->PieceCount());
    reward->Object().SetActive(true);
    // A second claim within the three seconds restarts the wait; the first timer would otherwise
    // hide the new reward early.
    if (rewardTimer) StopSequence(rewardTimer);
    rewardTimer = StartSequence(HideRewardLater());
}

void AchievementPopup::HideReward() {
    if (rewardTimer) StopSequence(rewardTimer);
    rewardTimer = 0;
    if (engine::UiRect* reward = mReward.Get()) reward->Object().SetActive(false);
}

// When a tap closes the reward first, HideReward stops this sequence, so it cannot hide a later
// reward.
engine::Sequence AchievementPopup::HideRewardLater() {
    co_await engine::WaitRealtime(kRewardSeconds);
    // This sequence is ending: nothing left to stop.
    rewardTimer = 0;
    HideReward();
}
