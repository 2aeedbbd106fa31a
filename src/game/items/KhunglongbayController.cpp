#include "game/items/KhunglongbayController.h"

#include "engine/animation/SkeletonAnimation.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"

namespace {

// Boards scaled up for wide screens scale the flyer a little less.
constexpr float kWideScaleFrom = 1.1f;
constexpr float kWideScaleFactor = 0.9f;
constexpr const char* kFlapAnimation = "anim_bay";
// Below this the move has no direction: the flyer has not moved since the last check.
constexpr float kStill = 1e-5f;

}  // namespace

void KhunglongbayController::OnStart() {
    const Board* board = Board::Instance();
    if (board && board->mScale > kWideScaleFrom)
        Object().SetLocalScale(Object().LocalScale() * (board->mScale * kWideScaleFactor));
    else
        Object().SetLocalScale({1, 1});
    if (auto* skeleton = Object().GetComponentInChildren<engine::SkeletonAnimation>())
        skeleton->SetAnimation(0, kFlapAnimation, true);
}

void KhunglongbayController::OnFrame() {
    const engine::Vec2 position = Object().Position();
    const engine::Vec2 moved = position - mPosPre;
    if (moved.Length() < kStill) return;
    Face(moved.x > 0);
    mPosPre = position;
}

void KhunglongbayController::SetPosEgg(Egg& egg) {
    egg.Object().SetParent(&Object(), false);
    egg.Object().SetLocalPosition(mPosEgg ? mPosEgg->LocalPosition() : engine::Vec2{});
    mPosPre = Object().Position();
}

void KhunglongbayController::Face(bool right) {
    facesRight = right;
    // Turning round about the vertical axis: the skeleton mirrors, the carry point sits on it.
    if (auto* skeleton = Object().GetComponentInChildren<engine::SkeletonAnimation>())
        skeleton->SetFlipX(right);
}
