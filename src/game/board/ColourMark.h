#pragma once
// The colour-blind aid on an egg: a mark of the egg's colour over its picture, shown while the
// player has the aid switched on. The setting is read each time the egg comes into play.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

class ColourMark : public engine::Component {
  public:
    engine::Weak<engine::SceneObject>
        mMark;  // child of the picture, so it moves and scales with it
    engine::Weak<engine::SceneObject> mImage;  // the egg's picture

  protected:
    void OnActivate() override;
    // Keeps the mark just above the picture, whose drawing order changes in flight.
    void OnFrame() override;
};
