#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiRect.h"

// The throw at the slingshot: on a release that fires, the egg holder flies forward and back
// (0.1 s each) and then the loader brings the next egg. Also places the two characters beside
// the slingshot when the shooter starts.
class DrawLineSight : public engine::Component {
  public:
    // The holder the current egg sits in; the throw moves it to (0, value).
    engine::Weak<engine::SceneObject> mEggHolder;
    engine::Tween mTween;  // the running holder animation
    engine::Weak<engine::UiRect> mPosCharacter1;
    engine::Weak<engine::UiRect> mPosCharacter2;
    engine::Weak<engine::SceneObject> mCharacter1;
    engine::Weak<engine::SceneObject> mCharacter2;

    void OnTouchUp(engine::Vec2 direction);
    void UpdatePosChar();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    // Animates the holder's local y from where it is to `to` over 0.1 s, then runs `then`.
    void MoveHolder(float to, std::function<void()> then);
    void Place(engine::SceneObject* character, const engine::UiRect* anchor) const;

    int touchUpId = 0;
};
