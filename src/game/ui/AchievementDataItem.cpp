/*
 * Draws one goal from its saved counter and pays its reward when the claim button is tapped. SetUI
 * reads the goal and the store afresh on each call, so it has to run after `mAchievementData` is
 * assigned and again whenever the saved state changes. OnClaim does the second itself: it saves
 * the payment, redraws the row and then calls `onClaimed`.
 */
#include "game/ui/AchievementDataItem.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/collection/AchievementData.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/TextInGame.h"
#include "game/save/PrefData.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"

// A counter past the goal is cut to it: 12 of 10 reads "10 / 10".
std::string AchievementDataItem::ProgressText(int counter, int neededValue) {
    return std::to_string(std::min(counter, neededValue)) + " / " + std::to_string(neededValue);
}

void AchievementDataItem::SetUI() {
    const AchievementInfor* goal = mAchievementData;
    if (!goal) return;
    if (mTxtButtonClaim)
        mTxtButtonClaim->text =
            TextInGame::ByLanguage(TextInGame::txtButtonClaim_VI, TextInGame::txtButtonClaim_EN);
    if (mTxtName) mTxtName->text = TextInGame::ByLanguage(goal->name_VI, goal->name);
    const int32_t counter = PrefData::GetInt(goal->PrefKey);
    if (mTxtProcess) mTxtProcess->text = ProgressText(counter, goal->neededValue);

    engine::UiRect* icon = mIconChar.Get();
    if (icon) {
        // Rows are pooled, so the raise left by an earlier claimable goal is undone here.
        icon->anchoredPosition.y = 0;
        auto* image = icon->Object().GetComponent<engine::UiImage>();
        // A goal without a piece, or with an index past the pictures, hides the icon instead of
        // indexing outside the list.
        const bool known =
            goal->rewardPiece >= 0 && goal->rewardPiece < static_cast<int>(mSpritesChar.size());
        if (image)
            image->texture = known ? mSpritesChar[static_cast<size_t>(goal->rewardPiece)] : "";
        icon->Object().SetActive(known);
    }
    if (buttonClaim) buttonClaim->Object().SetActive(false);

    const auto setBar = [bar = Process.Get()](const std::string& texture, float fill) {
        if (!bar) return;
        bar->texture = texture;
        bar->fillAmount = fill;
    };
    // Claimed is tested before claimable, so a paid goal never gets its button back.
    if (goal->HasClaim()) {
        setBar(mSprites[0], 1);
    } else if (goal->CanClaim()) {
        setBar(mSprites[1], 1);
        if (icon) icon->anchoredPosition.y = kIconRaise;
        if (buttonClaim) buttonClaim->Object().SetActive(true);
    } else {
        // At least 1, so a needed value of 0 cannot divide by zero; 7 of 10 fills 0.7 of the bar.
        const float needed = static_cast<float>(std::max(goal->neededValue, 1));
        setBar(mSpriteProgress, std::clamp(static_cast<float>(counter) / needed, 0.0f, 1.0f));
    }
}

void AchievementDataItem::OnClaim() {
    const AchievementInfor* goal = mAchievementData;
    // Checked again at the tap, so a second tap on a claimed goal pays nothing.
    if (!goal || goal->HasClaim() || !goal->CanClaim()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayAudioClip(AudioClipDefine::COLLECTACHIEVEMENT);
    if (goal->rewardPiece >= 0)
        PrefData::SetUnlockPieceCharacter(CharacterResource::kAchievementId, goal->rewardPiece, 1);
    PrefData::SetOwen(goal->ClaimKey(), 1);
    SetUI();
    // Comes last because the popup's handler shows the collected piece count, which must already
    // include this piece.
    if (onClaimed) onClaimed(*goal);
}
