#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

// The slingshot's two rope pieces between the fork's tips and the egg holder. Moving the holder
// stretches each piece to its tip and turns it that way; the hook is drawn with the holder.
//
// A rope object is the end tied to the holder (a child of it); its picture is the sprite on its
// first child, which the rope sizes and hangs below that end, so turning the object swings the
// picture up to the tip.
class Rope : public engine::Component {
  public:
    engine::Weak<engine::SceneObject> mPosLeft;
    engine::Weak<engine::SceneObject> mPosRight;
    engine::Weak<engine::SceneObject> mRopeLeft;
    engine::Weak<engine::SceneObject> mRopeRight;
    engine::Weak<engine::SceneObject> mPosParentEggShoot;  // the egg holder
    engine::Weak<engine::SceneObject> mHook;
    float heightRope = 0;  // length of the rope last stretched

    // The holder goes to local position -`direction`; both ropes follow.
    void SetPosEggShoot(engine::Vec2 direction);
    void SetPosHook();
    // The hook as it sits while the egg is let go, below the holder.
    void SetPosHookWhenShoot();
    // The holder's local position; the rest position is the origin.
    engine::Vec2 HolderPosition() const;

  protected:
    void OnStart() override;

  private:
    void StretchBoth();
    void SetHeightAndAngelRope(engine::SceneObject* rope, const engine::SceneObject* tip);
};
