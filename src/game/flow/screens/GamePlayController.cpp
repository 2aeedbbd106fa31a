#include "game/flow/screens/GamePlayController.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/scene/World.h"
#include "game/board/Board.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/SceneSearch.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHelper.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// The top strip reaches this many pixels below the unsafe band.
constexpr float kCoverMargin = 20;

void ScaleForWideScreen(engine::SceneObject* character) {
    const Board* board = Board::Instance();
    const float scale = board ? board->Scale() : 1;
    if (character && scale > 1.1f)
        character->SetLocalScale(character->LocalScale() * (scale * 0.9f));
}

}  // namespace

GamePlayController* GamePlayController::Instance() {
    if (!instance) instance = FindInScene<GamePlayController>();
    return instance.Get();
}

float GamePlayController::Convert(float value) const {
    return ReferenceFrame::PixelsToUnits(value, Object());
}

void GamePlayController::OnCreate() {
    const engine::Vec2 ratio = ReferenceFrame::MatchCanvas(Object());
    sx = ratio.x;
    sy = ratio.y;
    const float topInset = GameHelper::GetHightIpx();
    if (engine::UiRect* bar = top.Get()) bar->anchoredPosition.y -= Convert(topInset);
    if (engine::UiRect* bar = bottom.Get())
        bar->anchoredPosition.y += Convert(GameHelper::GetHightSafeArea());
    CreateCharacter2();
    CoverTop(topInset);
}

void GamePlayController::CreateCharacter2() {
    const Character* chosen = CharacterResource::Instance().CurrentCharacter();
    if (!chosen || !mCharacter) return;
    engine::SceneObject& character =
        Object().GetWorld().CreateObject("Character2", mCharacter.Get());
    character.AddComponent<engine::SkeletonAnimation>(chosen->mSkeletonDataAsset,
                                                      mCharacter2SortingOrder);
    mCharacter2 = &character;
}

void GamePlayController::OnActivate() {
    SubManager::OnActivate();
    EventDispatcher::Instance().AddListener(EventKey::ON_BANNER_ADS_SHOWED, this,
                                            &GamePlayController::OnEventShowBanner);
}

void GamePlayController::OnDeactivate() {
    SubManager::OnDeactivate();
    EventDispatcher::Instance().RemoveListener(EventKey::ON_BANNER_ADS_SHOWED, this,
                                               &GamePlayController::OnEventShowBanner);
}

void GamePlayController::OnStart() {
    ScaleForWideScreen(mCharacter1.Get());
    ScaleForWideScreen(mCharacter2.Get());
}

void GamePlayController::OnEventShowBanner() {
    AdsManager* ads = AdsManager::Instance();
    const float banner = ads ? ads->GetHeightBanner() : 0;
    const float topInset = GameHelper::GetHightIpx();
    if (engine::UiRect* bar = top.Get())
        bar->anchoredPosition = {bar->anchoredPosition.x,
                                 -bar->Height() * 0.5f - Convert(banner + topInset)};
    CoverTop(banner + topInset);
}

void GamePlayController::CoverTop(float pixels) {
    engine::UiRect* strip = mThanhChan.Get();
    if (!strip) return;
    strip->SetSize({strip->Width(), Convert(pixels + kCoverMargin)});
    strip->anchoredPosition = {0, -strip->Height() * 0.5f};
}
