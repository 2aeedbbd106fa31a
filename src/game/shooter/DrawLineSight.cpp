#include "game/shooter/DrawLineSight.h"

#include "engine/tween/Tweens.h"
#include "game/flow/CameraController.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

namespace {

constexpr float kHolderSeconds = 0.1f;
// How far the holder flies forward on a throw.
constexpr float kThrowReach = 1;

}  // namespace

void DrawLineSight::OnActivate() {
    if (PlayerController* shooter = PlayerController::Instance())
        touchUpId =
            shooter->OnTouchUp.Add([this](engine::Vec2 direction) { OnTouchUp(direction); });
    EventDispatcher::Instance().AddListener(EventKey::UPDATE_POS_CHAR, this,
                                            &DrawLineSight::UpdatePosChar);
}

void DrawLineSight::OnDeactivate() {
    if (PlayerController* shooter = PlayerController::Instance())
        shooter->OnTouchUp.Remove(touchUpId);
    EventDispatcher::Instance().RemoveListener(EventKey::UPDATE_POS_CHAR, this,
                                               &DrawLineSight::UpdatePosChar);
}

void DrawLineSight::OnTouchUp(engine::Vec2) {
    PlayerController* shooter = PlayerController::Instance();
    if (!shooter || !shooter->ReadyShoot()) return;
    mTween.Kill();
    MoveHolder(kThrowReach, [this] {
        MoveHolder(0, [this] {
            if (PlayerController* owner = PlayerController::Instance();
                owner && owner->mPlayerLoader)
                owner->mPlayerLoader->SetNextEggShoot();
            mTween = {};
        });
    });
}

void DrawLineSight::MoveHolder(float to, std::function<void()> then) {
    const engine::SceneObject* holder = mEggHolder.Get();
    const float from = holder ? holder->LocalPosition().y : 0;
    mTween = engine::Tweens::Value(from, to, kHolderSeconds,
                                   [holder = mEggHolder](float value) {
                                       if (engine::SceneObject* h = holder.Get())
                                           h->SetLocalPosition({0, value});
                                   })
                 .SetTarget(Object())
                 .OnComplete(std::move(then));
}

void DrawLineSight::UpdatePosChar() {
    if (!mCharacter2)
        if (GamePlayController* play = GamePlayController::Instance())
            mCharacter2 = play->Character2();
    Place(mCharacter1.Get(), mPosCharacter1.Get());
    Place(mCharacter2.Get(), mPosCharacter2.Get());
}

void DrawLineSight::Place(engine::SceneObject* character, const engine::UiRect* anchor) const {
    if (!character || !anchor) return;
    const engine::Vec2 origin = Object().LocalPosition();
    character->SetLocalPosition(anchor->anchoredPosition / 100 +
                                engine::Vec2{origin.x, -CameraController::size - origin.y});
}
