/*
 * Fills the scrolling achievement list with pooled rows, one per goal, and sizes the content to
 * fit them. Each Init gives the old rows back before it spawns new ones, so it can be called every
 * time the popup opens.
 */
#include "game/ui/AchievementPopup.h"

#include "engine/scene/SceneObject.h"
#include "game/collection/AchievementData.h"
#include "game/collection/TextInGame.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/ui/AchievementDataItem.h"
#include "game/ui/DeferredHide.h"

// Gaps lie between rows only: 3 rows of 230 with a gap of 1 give 690 + 2 = 692.
float AchievementPopup::ContentHeight(int rows, float rowHeight) {
    if (rows <= 0) return 0;
    return rowHeight * static_cast<float>(rows) + kRowGap * static_cast<float>(rows - 1);
}

void AchievementPopup::Init() {
    if (txtTitle)
        txtTitle->text = TextInGame::ByLanguage(TextInGame::txtTitleAchievement_VI,
                                                TextInGame::txtTitleAchievement_EN);
    if (!mAchievementData) mAchievementData = &AchievementData::Instance();
    // A row that has already been destroyed reads as empty here and is skipped.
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
        // Centre of the row, measured down from the top of the content. With a height of 230 the
        // first row sits at -115 and the second at -346. Counting the placed items rather than the
        // goals leaves no hole when a spawn fails.
        rect->anchoredPosition = {
            0, -(static_cast<float>(items.size()) * (rowHeight + kRowGap) + rowHeight * 0.5f)};
        // The row keeps a pointer to the goal, so it must be set before SetUI and the goal must
        // outlive the row.
        item->mAchievementData = &goal;
        item->SetUI();
        items.emplace_back(item);
    }
    content->SetHeight(ContentHeight(static_cast<int>(items.size()), rowHeight));
}

void AchievementPopup::Close() {
    StartSequence(DeferredHide<AchievementPopup>(engine::NextFrame()));
}
