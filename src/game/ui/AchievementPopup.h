#pragma once
// The achievements: one row per goal in the data asset's order, in a scrolling list.
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class AchievementData;
class AchievementDataItem;
struct AchievementInfor;

class AchievementPopup : public Panel {
  public:
    // Rows are this far apart, in canvas units.
    static constexpr float kRowGap = 1;
    // A claimed reward stays up this long unless a tap closes it first.
    static constexpr float kRewardSeconds = 3;

    // Unset: the "AchievementData" asset.
    const AchievementData* mAchievementData = nullptr;
    const engine::Template* mItemPopup = nullptr;
    std::vector<engine::Weak<AchievementDataItem>> items;
    engine::Weak<engine::UiRect> mContent;
    engine::Weak<engine::UiText> txtTitle;
    // What a claim has just paid, shown over the list: the piece in its place on the
    // character, a caption and the character's name with its collected pieces.
    engine::Weak<engine::UiRect> mReward;
    engine::Weak<engine::UiImage> mRewardPicture;
    engine::Weak<engine::UiText> mTxtReward;
    engine::Weak<engine::UiText> mTxtRewardName;

    // The title and a fresh row for every achievement.
    void Init();
    // The close button: hides the popup one frame later.
    void Close();
    void ShowReward(const AchievementInfor& goal);
    void HideReward();

    static float ContentHeight(int rows, float rowHeight);

  private:
    engine::Sequence HideRewardLater();

    engine::SequenceId rewardTimer = 0;
};
