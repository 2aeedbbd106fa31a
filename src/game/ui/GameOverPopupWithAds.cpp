#include "game/ui/GameOverPopupWithAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/flow/CameraController.h"
#include "game/services/AdsManager.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupUI.h"

int32_t GameOverPopupWithAds::NativeType() const {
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
    const float unit = std::min(sx, sy);
    engine::UiRect* area = ads.Get();
    if (area) area->SetSize({kNativeWidth / unit, bridge->GetHeiNative(type) / unit});
    bridge->ShowNative(type);
    if (!area) return;
    const float top = area->anchoredPosition.y + area->Height() * 0.5f;
    if (engine::UiRect* bird = mBird_Left.Get())
        bird->anchoredPosition = {-100 * CameraController::width, top + bird->Height() * 0.5f};
    if (engine::UiRect* bird = mBird_Right.Get())
        bird->anchoredPosition = {100 * CameraController::width - bird->Width() * 0.5f,
                                  top + bird->Height() * 0.5f};
}

void GameOverPopupWithAds::AfterCount(bool isModeTime) {
    if (isModeTime) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(AudioClipDefine::FAIL);
}

void GameOverPopupWithAds::ShowAdsInterstitial() {
    StopCount();
}

void GameOverPopupWithAds::BeforeHide() {
    if (AdsManager* bridge = AdsManager::Instance()) bridge->RemoveNative(NativeType());
}

void GameOverPopupWithAds::HideFromStack() {
    PopupUI::Instance()->Hide<GameOverPopupWithAds>();
}
