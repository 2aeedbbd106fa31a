#pragma once
// The achievements: one row per goal in the data asset's order, in a scrolling list.
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class AchievementData;
class AchievementDataItem;

class AchievementPopup : public Panel {
  public:
    // Rows are this far apart, in canvas units.
    static constexpr float kRowGap = 1;

    // Unset: the "AchievementData" asset.
    const AchievementData* mAchievementData = nullptr;
    const engine::Template* mItemPopup = nullptr;
    std::vector<engine::Weak<AchievementDataItem>> items;
    engine::Weak<engine::UiRect> mContent;
    engine::Weak<engine::UiText> txtTitle;

    // The title and a fresh row for every achievement.
    void Init();
    // The close button: hides the popup one frame later.
    void Close();

    static float ContentHeight(int rows, float rowHeight);
};
