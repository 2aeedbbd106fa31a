#pragma once
// The offer of one revival per game by a rewarded video, with an eight-second countdown on a
// round gauge. Running out or skipping ends the game; a video watched to the end revives.
#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class RevivalPopup : public Panel {
  public:
    static constexpr float countDownTime = 8;
    // The skip button shows once this much time or less is left.
    static constexpr float kSkipShownFrom = 5;
    static constexpr int32_t kReviveAchievementId = 6;

    float time = countDownTime;
    engine::Weak<engine::UiButton> btnRevive;
    engine::Weak<engine::UiButton> btnSkip;
    engine::Weak<engine::UiImage> progress;  // the gauge; filled by time / 8
    engine::Weak<engine::UiText> mTxtSecond;
    engine::Weak<engine::UiText> txtTitle;
    engine::Weak<engine::UiText> txtWatch;
    engine::Weak<engine::UiText> txtSkip;
    bool isWatchAds = false;

    void OnReviveClick();
    // Gives up: hidden at the end of the frame, and the game ends.
    void OnCloseClick();
    // The countdown ran out.
    void Close();
    void OnCallbackAds(int32_t state, int32_t type);

  protected:
    void OnActivate() override;
    void OnFrame() override;

  private:
    void Revive();
    void ShowSkip();
    engine::Sequence HideAtEndOfFrame();

    // Once given up, a second tap or the countdown in the same frame ends nothing more.
    bool closing = false;
};
