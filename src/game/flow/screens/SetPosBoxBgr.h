#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

// Builds the playfield's box from the camera extents: side walls at the view's edges, the top
// wall, and a background box that covers the whole view.
class SetPosBoxBgr : public engine::Component {
  public:
    engine::Weak<engine::SceneObject> mBoxTop;
    engine::Weak<engine::SceneObject> mBoxLeft;
    engine::Weak<engine::SceneObject> mBoxRight;
    engine::Weak<engine::SceneObject> mBoxBgr;
    engine::Weak<engine::SceneObject> mBoard;

    // The top wall just above the board's object; the board asks for it once placed.
    void SetPosBoxTop();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    // Keeps the top wall riding just above the highest row.
    void OnFrame() override;

  private:
    void PlaceTopAbove(float y);
};
