#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiRect.h"

class PlayerController;
class Rope;

// The aim line: while the player drags, a dotted line from the slingshot to the first egg or
// wall in the way, or, while the sight item is on, through every bounce off the side walls up
// to the egg the shot will touch. It also pulls the egg holder back opposite to the aim, plays
// the two characters' throw on a release that fires, and asks the loader for the next egg at
// the end of the throw. It places the two characters when the shooter starts.
class DrawLineSight : public engine::Component {
  public:
    // Circles swept for the prediction: a thin one without the sight, an egg's with it.
    static constexpr float kThinCastRadius = 0.095f;
    static constexpr float kEggCastRadius = 0.45f;
    static constexpr float kCastDistance = 1000;
    // A path that keeps bouncing without meeting an egg or the top (a field with no top wall,
    // an aim straight across) stops here rather than looping for ever.
    static constexpr int kMaxBounces = 100;

    std::vector<engine::Vec2> ps;  // the predicted path of the last drag, in world units
    engine::Weak<Rope> mRope;
    engine::Template* mBallRender = nullptr;              // one aim dot, pooled
    engine::PhysicsHit raycastHit2D;                      // the last cast
    engine::Tween mTween;                                 // the running holder animation
    engine::Weak<engine::SkeletonAnimation> skeletonNv1;  // the thrower at the slingshot
    engine::Weak<engine::SkeletonAnimation> skeletonNv2;  // the character chosen in the shop
    engine::Weak<engine::UiRect> mPosCharacter1;
    engine::Weak<engine::UiRect> mPosCharacter2;
    engine::Weak<engine::SceneObject> mCharacter1;
    engine::Weak<engine::SceneObject> mCharacter2;
    // Character 2's event at which both characters go back to standing.
    std::string event_nem_bong = "event_nem_bong";
    float kcBall = 0.35f;                                  // spacing between dots
    std::vector<engine::Weak<engine::SceneObject>> Balls;  // the dots on screen

    // The path a shot from `position` (world) along unit `direction` is shown to take: the
    // start, each bounce's next origin, and the point where it ends.
    const std::vector<engine::Vec2>& DrawPredictedReflectionPattern(engine::Vec2 position,
                                                                    engine::Vec2 direction);
    // Lays the dots of one segment (world points): from Begin every `kcBall`, none on End.
    void DrawLine(engine::Vec2 Begin, engine::Vec2 End);

    void OnTouchDown(engine::Vec2 direction);
    void OnTouchDrag(engine::Vec2 direction);
    void OnTouchUp(engine::Vec2 direction);
    void UpdatePosChar();

    // The throw is running: the holder flies forward and back, then the next egg comes.
    bool IsThrowing() const { return throwing && mTween.IsActive(); }

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void ClearDots();
    void RecycleDots(std::vector<engine::Weak<engine::SceneObject>>& dots);
    // A dot of the last line moved to `localPosition`, or a new one from the pool.
    engine::SceneObject* TakeDot(engine::Vec2 localPosition);
    // Without the sight: one thin sweep; with it: egg-sized sweeps, bouncing off every "Wall".
    void PredictStraight(engine::Vec2 position, engine::Vec2 direction);
    void PredictBounces(engine::Vec2 position, engine::Vec2 direction);
    engine::PhysicsHit Cast(engine::Vec2 origin, float radius, engine::Vec2 direction);
    // Animates the holder's local y from where it is to `to` over 0.1 s, then runs `then`.
    void AnimateHolder(float to, std::function<void()> then);
    void GlideToRest();
    void Throw();
    void FinishThrow();
    void TakeCharacter2();
    void ListenToCharacter2();
    void Place(engine::SceneObject* character, const engine::UiRect* anchor) const;

    engine::Weak<PlayerController> shooter;
    std::vector<engine::Weak<engine::SceneObject>> spareBalls;  // the last line's, while redrawing
    int touchDownId = 0;
    int touchDragId = 0;
    int touchUpId = 0;
    int character2Listener = 0;
    uint32_t castMask = 0;  // the layers named "Egg" and "Wall"
    bool throwing = false;
};
