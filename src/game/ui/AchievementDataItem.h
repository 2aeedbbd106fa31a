#pragma once
// One row of the achievement popup: the goal's title, its progress bar and count, the piece of
// the achievement character it pays, and the claim button while it can be claimed.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

struct AchievementInfor;

class AchievementDataItem : public engine::Component {
  public:
    // The reward icon moves up by this much while the claim button shows under it; both stay
    // inside the row.
    static constexpr float kIconRaise = 40;

    const AchievementInfor* mAchievementData = nullptr;
    engine::Weak<engine::UiText> mTxtName;
    engine::Weak<engine::UiText> mTxtProcess;
    engine::Weak<engine::UiText> mTxtButtonClaim;
    engine::Weak<engine::UiImage> Process;
    // Bar images: [0] claimed, [1] claimable; a goal still under way keeps mSpriteProgress.
    std::vector<std::string> mSprites;
    std::string mSpriteProgress;
    engine::Weak<engine::UiRect> mIconChar;
    engine::Weak<engine::UiButton> buttonClaim;
    // The reward pictures by piece index: each piece in its place on the achievement character.
    std::vector<std::string> mSpritesChar;
    // Told after a claim has paid its piece.
    std::function<void(const AchievementInfor&)> onClaimed;

    void SetUI();
    void OnClaim();

    // "7 / 10": the counter, capped at the needed value.
    static std::string ProgressText(int counter, int neededValue);
};
