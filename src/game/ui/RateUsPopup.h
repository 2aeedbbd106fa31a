#pragma once
// Asks a player who never rated the game whether they enjoy it; yes leads to rating it, no to
// leaving feedback, both through the device's store page. Taking either is remembered for good.
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class RateUsPopup : public Panel {
  public:
    static constexpr float kCloseDelay = 0.1f;

    engine::Weak<engine::UiButton> btnYes;
    engine::Weak<engine::UiButton> btnNo;
    engine::Weak<engine::UiButton> btnRate;
    engine::Weak<engine::UiButton> btnOpenUrl;
    engine::Weak<engine::UiButton> btnClose;
    engine::Weak<engine::UiText> text;
    engine::Weak<engine::UiText> txtButtonYes;
    engine::Weak<engine::UiText> txtButtonNo;
    engine::Weak<engine::UiText> txtButtonRate;
    engine::Weak<engine::UiText> txtButtonClose;
    engine::Weak<engine::UiText> txtButtonOpenUrl;
    engine::Weak<engine::UiText> txtTitle;

    void DoYes();
    void DoNo();
    void Rate();
    void OpenUrl();
    // Without rating; offered again on a later day.
    void Close();

  protected:
    void OnActivate() override;

  private:
    void Answered(const engine::Weak<engine::UiButton>& next);
};
