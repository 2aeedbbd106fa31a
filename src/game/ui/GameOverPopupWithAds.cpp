/*
 * Lays out the result screen around a native advertisement. On start it reads the network type,
 * asks for the slot, shows the advertisement, then places the area, the birds and the card in that
 * order, because each step measures from what the one before it placed. Closing the popup removes
 * the advertisement by the same type.
 */
#include "game/ui/GameOverPopupWithAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/NativeAdSlot.h"
#include "game/services/AdsManager.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupUI.h"

namespace {

// Units of `rect` per screen pixel.
float UnitsPerPixel(const engine::UiRect& rect) {
    // A rect 1920 units high covering 2400 pixels gives 0.8; a rect with no height on screen falls
    // back to 1 instead of dividing by zero.
    const float pixels = rect.ScreenRect().height;
    return pixels > 0 ? rect.Height() / pixels : 1.0f;
}

// The top edge of a centre-anchored `rect`, in its parent's units.
float TopEdge(const engine::UiRect& rect) {
    return rect.anchoredPosition.y + rect.Height() * 0.5f;
}

}  // namespace

int32_t GameOverPopupWithAds::NativeType() const {
    // The cast matches only an exact int32_t, so a number stored in `data` as another type also
    // gives -1.
    if (const auto* type = std::any_cast<int32_t>(&data)) return *type;
    return -1;
}

void GameOverPopupWithAds::OnStart() {
    const int32_t type = NativeType();
    AdsManager* bridge = AdsManager::Instance();
    if (type < 0 || !bridge) {
        engine::LogWarning("[GameOverPopupWithAds] No native advertisement type to show");
        return;
    }
    const engine::Rect slot =
        engine::NativeAdSlot({kNativeWidth, static_cast<float>(bridge->GetHeiNative(type))});
    // Sized before PlaceAdvert, which needs the area's height. With a unit of 0.5 the width
    // becomes 1500.
    if (engine::UiRect* area = ads.Get()) {
        const float unit = std::min(sx, sy);
        area->SetSize({kNativeWidth / unit, slot.height / unit});
    }
    bridge->ShowNative(type);
    PlaceAdvert(slot);
    PlaceBirds();
    PlaceCardAboveAdvert();
}

void GameOverPopupWithAds::PlaceAdvert(const engine::Rect& slot) {
    engine::UiRect* area = ads.Get();
    const auto* screen = Object().GetComponent<engine::UiRect>();
    if (!area || !screen) return;
    // The slot's height above the screen's lower edge, in units. With a 1920 screen, a bottom of
    // 100 and an area 300 high, the centre lands at 100 - 960 + 150 = -710.
    const float bottom = (slot.y - screen->ScreenRect().y) * UnitsPerPixel(*screen);
    area->anchoredPosition = {0, bottom - screen->Height() * 0.5f + area->Height() * 0.5f};
}

void GameOverPopupWithAds::PlaceBirds() {
    const engine::UiRect* area = ads.Get();
    const auto* screen = Object().GetComponent<engine::UiRect>();
    if (!area || !screen) return;
    const float top = TopEdge(*area);
    // Perched on the advertisement's two ends, whole on the screen whatever its width.
    const float end = std::min(area->Width(), screen->Width()) * 0.5f;
    const auto perch = [&](engine::UiRect* bird, float side) {
        if (!bird) return;
        // With an end of 375 and a bird 150 wide, x is 300 and its outer edge meets the end; a
        // bird wider than the area is centred.
        const float x = std::max(end - bird->Width() * 0.5f, 0.0f);
        bird->anchoredPosition = {area->anchoredPosition.x + side * x, top + bird->Height() * 0.5f};
    };
    perch(mBird_Left.Get(), -1);
    perch(mBird_Right.Get(), 1);
}

void GameOverPopupWithAds::PlaceCardAboveAdvert() {
    engine::UiRect* holder = card.Get();
    const engine::UiRect* area = ads.Get();
    const auto* screen = Object().GetComponent<engine::UiRect>();
    if (!holder || !area || !screen) return;
    float floor = TopEdge(*area);
    for (const auto& bird : {mBird_Left, mBird_Right})
        if (const engine::UiRect* b = bird.Get()) floor = std::max(floor, TopEdge(*b));
    floor += cardMargin;
    const engine::DeviceInfo& device = engine::Device();
    const float topInset =
        static_cast<float>(device.screenHeight) - device.safeArea.y - device.safeArea.height;
    const float ceiling = screen->Height() * 0.5f - topInset * UnitsPerPixel(*screen) - cardMargin;
    // The card with its title, shrunk to the room there is and centred in it.
    const float tall = holder->Height() + cardOverhang;
    // A room of 1200 for a height of 1500 gives scale 0.8; with no room left the card shrinks to
    // nothing.
    const float room = std::max(ceiling - floor, 0.0f);
    const float scale = std::min(1.0f, room / tall);
    const float bottom = floor + (room - tall * scale) * 0.5f;
    holder->Object().SetLocalScale({scale, scale});
    holder->anchoredPosition = {0, bottom + holder->Height() * scale * 0.5f};
}

void GameOverPopupWithAds::AfterCount(bool isModeTime) {
    if (isModeTime) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(AudioClipDefine::FAIL);
}

void GameOverPopupWithAds::ShowAdsInterstitial() {
    StopCount();
}

void GameOverPopupWithAds::BeforeHide() {
    // The type is read from `data` again, so `data` must stay unchanged until the popup closes.
    if (AdsManager* bridge = AdsManager::Instance()) bridge->RemoveNative(NativeType());
}

void GameOverPopupWithAds::HideFromStack() {
    PopupUI::Instance()->Hide<GameOverPopupWithAds>();
}
