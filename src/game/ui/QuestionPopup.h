#pragma once
// Asks over the paused game whether to start it again. Yes gives an interstitial its chance,
// then closes every popup and reloads the game scene; no goes back to the pause.
#include <cstdint>

#include "engine/scene/Weak.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class QuestionPopup : public Panel {
  public:
    engine::Weak<engine::UiText> mTitle;
    engine::Weak<engine::UiText> mContent;
    engine::Weak<engine::UiText> mTxtBtnYes;
    engine::Weak<engine::UiText> mTxtBtnNo;

    void OnButtonYes();
    void OnButtonNo();
    using Panel::Hide;
    // One frame later: game time back, every popup closed.
    void Hide();
    void cbHideAds(int32_t state, int32_t type);

  protected:
    void OnActivate() override;

  private:
    void actionReplay();

    // An interstitial was asked for and has not reported its end; a second yes replays anyway.
    bool waitingForAd = false;
    bool replaying = false;
};
