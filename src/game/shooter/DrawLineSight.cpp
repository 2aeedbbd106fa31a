#include "game/shooter/DrawLineSight.h"

#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/board/EggLayers.h"
#include "game/flow/CameraController.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/Global.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"
#include "game/shooter/Rope.h"

namespace {

// Enough dots for a line across the whole field with a few bounces; more are made when needed.
constexpr int kDotPoolSize = 64;
constexpr float kHolderSeconds = 0.1f;
// How far a sweep looks before it looks all the way: a little more than a crossing of the field.
constexpr float kNearReach = 12;
// How far the holder flies forward on a throw.
constexpr float kThrowReach = 1;
// A bounce's next sweep starts this far beyond an egg's half-width off the wall, so the egg-sized
// circle starts clear of it.
constexpr float kWallClearance = 0.1f;
const std::string kWallTag = "Wall";
const std::string kStand = "anim_dung_im";
const std::string kThrow = "anim_nem_bong";

bool InTutorial() {
    return Global::Instance()->GameData().GameMode() == GameMode::Tutorial;
}

float BoardSizeBubble() {
    const Board* board = Board::Instance();
    return board ? board->sizeBubble : 0.45f;
}

void Stand(engine::SkeletonAnimation* skeleton) {
    if (skeleton) skeleton->SetAnimation(0, kStand, true);
}

}  // namespace

void DrawLineSight::OnActivate() {
    shooter = PlayerController::Instance();
    if (PlayerController* owner = shooter.Get()) {
        touchDownId = owner->OnTouchDown.Add([this](engine::Vec2 d) { OnTouchDown(d); });
        touchDragId = owner->OnTouchDrag.Add([this](engine::Vec2 d) { OnTouchDrag(d); });
        touchUpId = owner->OnTouchUp.Add([this](engine::Vec2 d) { OnTouchUp(d); });
    }
    EventDispatcher::Instance().AddListener(EventKey::UPDATE_POS_CHAR, this,
                                            &DrawLineSight::UpdatePosChar);
}

void DrawLineSight::OnDeactivate() {
    if (PlayerController* owner = shooter.Get()) {
        owner->OnTouchDown.Remove(touchDownId);
        owner->OnTouchDrag.Remove(touchDragId);
        owner->OnTouchUp.Remove(touchUpId);
    }
    shooter.Reset();
    EventDispatcher::Instance().RemoveListener(EventKey::UPDATE_POS_CHAR, this,
                                               &DrawLineSight::UpdatePosChar);
}

void DrawLineSight::OnStart() {
    CreatePool(mBallRender, kDotPoolSize);
    if (!skeletonNv1 && mCharacter1)
        skeletonNv1 = mCharacter1->GetComponent<engine::SkeletonAnimation>();
    TakeCharacter2();
    if (engine::SkeletonAnimation* second = skeletonNv2.Get()) {
        second->Initialize();
        ListenToCharacter2();
        Stand(second);
        second->Object().SetActive(!InTutorial());
    }
    if (engine::SkeletonAnimation* thrower = skeletonNv1.Get()) {
        thrower->Initialize();
        Stand(thrower);
    }
}

void DrawLineSight::OnFrame() {
    // A hidden character 2 (the tutorial) still throws, and its event still ends the throw.
    engine::SkeletonAnimation* second = skeletonNv2.Get();
    if (second && !second->Object().ActiveInHierarchy())
        second->Update(engine::Time::DeltaTime() * second->timeScale);
}

void DrawLineSight::RecycleDots(std::vector<engine::Weak<engine::SceneObject>>& dots) {
    for (const engine::Weak<engine::SceneObject>& ball : dots)
        if (engine::SceneObject* dot = ball.Get()) {
            dot->SetActive(false);
            Recycle(dot);
        }
    dots.clear();
}

void DrawLineSight::ClearDots() {
    RecycleDots(Balls);
}

engine::SceneObject* DrawLineSight::TakeDot(engine::Vec2 localPosition) {
    while (!spareBalls.empty()) {
        engine::SceneObject* dot = spareBalls.back().Get();
        spareBalls.pop_back();
        if (dot) {
            dot->SetLocalPosition(localPosition);
            return dot;
        }
    }
    return Spawn(mBallRender, &Object(), localPosition);
}

void DrawLineSight::OnTouchDown(engine::Vec2) {
    ClearDots();
}

void DrawLineSight::OnTouchDrag(engine::Vec2 aim) {
    const PlayerController* owner = shooter.Get();
    if (!owner || !owner->ReadyShoot()) {
        ClearDots();
        GlideToRest();
        return;
    }
    // The line is rebuilt from scratch; the dots already on screen are moved to their new places
    // rather than sent to the pool and taken out again, and only the ones left over go back.
    spareBalls.swap(Balls);
    Balls.clear();
    // A glide back is overtaken by the finger; a throw in progress always plays out.
    if (!IsThrowing()) mTween.Kill();
    const engine::Vec2 unit = aim.Normalized();
    DrawPredictedReflectionPattern(Object().Position(), unit);
    if (Rope* rope = mRope.Get()) {
        rope->SetPosEggShoot(unit);
        rope->SetPosHook();
    }
    for (size_t i = 0; i + 1 < ps.size(); ++i) DrawLine(ps[i], ps[i + 1]);
    RecycleDots(spareBalls);
}

void DrawLineSight::OnTouchUp(engine::Vec2) {
    ClearDots();
    const PlayerController* owner = shooter.Get();
    if (!owner || !owner->ReadyShoot()) return;
    // A release while the last throw still plays fires nothing (the slingshot is empty until
    // it ends), and that throw still brings the next egg.
    if (IsThrowing()) return;
    Throw();
}

const std::vector<engine::Vec2>& DrawLineSight::DrawPredictedReflectionPattern(
    engine::Vec2 position, engine::Vec2 direction) {
    castMask = engine::Physics2D::GetMask({"Egg", "Wall"});
    ps.clear();
    ps.push_back(position);
    if (BoardItems::SightOn())
        PredictBounces(position, direction);
    else
        PredictStraight(position, direction);
    return ps;
}

engine::PhysicsHit DrawLineSight::Cast(engine::Vec2 origin, float radius, engine::Vec2 direction) {
    const engine::Physics2D* physics = engine::Physics2D::Current();
    raycastHit2D = {};
    if (!physics) return raycastHit2D;
    // The nearest hit within a shorter reach is the nearest of all; short sweeps look at far
    // fewer colliders, and most paths meet a wall or an egg within a crossing of the field.
    for (const float reach : {kNearReach, kCastDistance}) {
        raycastHit2D = physics->CircleCast(origin, radius, direction, reach, castMask);
        if (raycastHit2D) break;
    }
    return raycastHit2D;
}

void DrawLineSight::PredictStraight(engine::Vec2 position, engine::Vec2 direction) {
    if (const engine::PhysicsHit hit = Cast(position, kThinCastRadius, direction))
        ps.push_back(hit.point);
}

void DrawLineSight::PredictBounces(engine::Vec2 position, engine::Vec2 direction) {
    const float offWall = BoardSizeBubble() + kWallClearance;
    engine::PhysicsHit hit = Cast(position, kEggCastRadius, direction);
    for (int bounce = 0; hit && hit.object->CompareTag(kWallTag) && bounce < kMaxBounces;
         ++bounce) {
        direction = direction - hit.normal * (2 * engine::Vec2::Dot(direction, hit.normal));
        const engine::Vec2 origin =
            hit.point + engine::Vec2{hit.point.x > 0 ? -offWall : offWall, 0};
        ps.push_back(origin);
        hit = Cast(origin, kEggCastRadius, direction);
    }
    if (hit && hit.object->CompareTag(EggTags::Egg)) ps.push_back(hit.point);
}

void DrawLineSight::DrawLine(engine::Vec2 Begin, engine::Vec2 End) {
    if (!mBallRender || kcBall <= 0) return;
    const engine::Vec2 span = End - Begin;
    const engine::Vec2 direction = span.Normalized();
    const int numberBall = static_cast<int>(std::nearbyint(span.Length() / kcBall));
    // The step keeps the segment's sideways part and always climbs.
    const float x = direction.x * kcBall;
    const float y = std::sqrt(std::max(kcBall * kcBall - x * x, 0.0f));
    for (int i = 0; i < numberBall; ++i) {
        const engine::Vec2 world = Begin + engine::Vec2{i * x, i * y};
        if (engine::SceneObject* dot = TakeDot(Object().InverseTransformPoint(world)))
            Balls.emplace_back(dot);
    }
}

void DrawLineSight::AnimateHolder(float to, std::function<void()> then) {
    Rope* rope = mRope.Get();
    const float from = rope ? rope->HolderPosition().y : 0;
    mTween = engine::Tweens::Value(from, to, kHolderSeconds,
                                   [handle = mRope](float value) {
                                       if (Rope* r = handle.Get()) r->SetPosEggShoot({0, -value});
                                   })
                 .SetTarget(Object())
                 .OnComplete(std::move(then));
}

void DrawLineSight::GlideToRest() {
    // A throw or a glide already under way ends at rest by itself.
    if (mTween.IsActive()) return;
    throwing = false;
    AnimateHolder(0, [this] { mTween = {}; });
}

void DrawLineSight::Throw() {
    mTween.Kill();
    throwing = true;
    if (engine::SkeletonAnimation* thrower = skeletonNv1.Get()) {
        thrower->SetAnimation(0, kThrow, false);
        // Character 2's event ends the throw; without it the thrower stands again on its own.
        if (!skeletonNv2) thrower->AddAnimation(0, kStand, true, 0);
    }
    AnimateHolder(kThrowReach, [this] { AnimateHolder(0, [this] { FinishThrow(); }); });
}

void DrawLineSight::FinishThrow() {
    if (engine::SkeletonAnimation* second = skeletonNv2.Get())
        second->SetAnimation(0, kThrow, false);
    if (PlayerController* owner = shooter.Get(); owner && owner->mPlayerLoader)
        owner->mPlayerLoader->SetNextEggShoot();
    mTween = {};
    throwing = false;
}

void DrawLineSight::TakeCharacter2() {
    if (skeletonNv2) return;
    if (!mCharacter2)
        if (GamePlayController* play = GamePlayController::Instance())
            mCharacter2 = play->Character2();
    if (mCharacter2) skeletonNv2 = mCharacter2->GetComponent<engine::SkeletonAnimation>();
}

void DrawLineSight::ListenToCharacter2() {
    engine::SkeletonAnimation* second = skeletonNv2.Get();
    if (!second || character2Listener) return;
    engine::AnimationListener listener;
    listener.onEvent = [self = engine::Weak<DrawLineSight>(this)](engine::TrackEntry& entry,
                                                                  const std::string& event) {
        DrawLineSight* sight = self.Get();
        if (!sight || entry.TrackIndex() != 0 || event != sight->event_nem_bong) return;
        Stand(sight->skeletonNv1.Get());
        Stand(sight->skeletonNv2.Get());
    };
    character2Listener = second->AddListener(std::move(listener));
}

void DrawLineSight::UpdatePosChar() {
    TakeCharacter2();
    Place(mCharacter1.Get(), mPosCharacter1.Get());
    Place(mCharacter2.Get(), mPosCharacter2.Get());
}

void DrawLineSight::Place(engine::SceneObject* character, const engine::UiRect* anchor) const {
    if (!character || !anchor) return;
    const engine::Vec2 origin = Object().LocalPosition();
    character->SetLocalPosition(anchor->anchoredPosition / 100 +
                                engine::Vec2{origin.x, -CameraController::size - origin.y});
}
