#pragma once
// The result screen with a native advertisement drawn by the plug-in in its `ads` area. The
// panel's data holds the advertisement's network type (int32) while it is up.
#include <cstdint>

#include "engine/scene/Weak.h"
#include "engine/ui/UiRect.h"
#include "game/ui/GameOverPopupBase.h"

class GameOverPopupWithAds : public GameOverPopupBase {
  public:
    // The plug-in's advertisement is this wide, in its pixels.
    static constexpr float kNativeWidth = 750;

    engine::Weak<engine::UiRect> ads;
    // Two birds perched on the advertisement's top edge, one at each end.
    engine::Weak<engine::UiRect> mBird_Left;
    engine::Weak<engine::UiRect> mBird_Right;
    // The holder of the popup's body: placed, and shrunk when it must be, between the top of
    // the safe area and the advertisement (scene values).
    engine::Weak<engine::UiRect> card;
    // How far the body's title reaches above the card, and the room kept around the card.
    float cardOverhang = 0;
    float cardMargin = 30;

    void ShowAdsInterstitial() override;
    // The network type in `data`; -1 when it holds none.
    int32_t NativeType() const;

  protected:
    void OnStart() override;
    void AfterCount(bool isModeTime) override;
    void BeforeHide() override;
    void HideFromStack() override;

  private:
    // Puts `ads` on the plug-in's slot, given in screen pixels.
    void PlaceAdvert(const engine::Rect& slot);
    void PlaceBirds();
    void PlaceCardAboveAdvert();
};
