#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "game/board/Egg.h"

// The queue of eggs waiting in the slingshot: the current egg, the next one shown beside it,
// and a third prepared out of sight. Colours are drawn among the colours in play.
class PlayerLoader : public engine::Component {
  public:
    std::vector<engine::Template*> mEgg;  // one template per colour, in the board's colour order
    engine::Weak<engine::SceneObject> mEggShootPos;
    engine::Weak<engine::SceneObject> mEggShootNextPos;
    engine::Weak<engine::SceneObject> mParentEggShoot;
    engine::Weak<engine::SceneObject> mParentEggShootNext;
    engine::Weak<Egg> mEggShoot;
    engine::Weak<Egg> mEggShootNext;
    engine::Weak<Egg> mEggShootReadyNext;
    int32_t randomEgg = -1;
    bool isLoadingEgg = false;

    bool IsLoadingEgg() const { return isLoadingEgg; }
    Egg* EggShoot() const { return mEggShoot.Get(); }
    void SetEggShoot(Egg* egg) { mEggShoot = egg; }
    Egg* EggShootNext() const { return mEggShootNext.Get(); }
    Egg* EggShootReadyNext() const { return mEggShootReadyNext.Get(); }

    // Fills the queue; the board asks for it at every game start. A swing still running is
    // dropped, so it cannot advance the fresh queue.
    void LoadEggShoot();
    // Moves the next egg into the slingshot after a throw; a swing still running lands first.
    void SetNextEggShoot();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    // A pooled, reset egg of a freshly drawn colour under `parent`, at `marker`'s local position.
    Egg* SpawnRandomEgg(engine::SceneObject* parent,
                        const engine::Weak<engine::SceneObject>& marker);
    void FinishLoading();

    // The swing of the next egg into the slingshot, while it runs.
    engine::Tween loadTween;
};
