#pragma once
// The plain result screen. On the third finished game of the day of a player who never rated
// the game, the end of its count offers the rating above it.
#include "engine/scene/Weak.h"
#include "engine/ui/UiRect.h"
#include "game/ui/GameOverPopupBase.h"

class GameOverPopup : public GameOverPopupBase {
  public:
    // The body, fitted to the 1080 x 1920 frame each time the popup shows.
    engine::Weak<engine::UiRect> mTable;

    void ShowAdsInterstitial() override;

  protected:
    void OnActivate() override;
    void BeforeCount(bool isModeTime) override;
    void HideFromStack() override;
};
