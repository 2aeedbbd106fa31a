#pragma once
// What the board and its eggs ask of the item controller. The item controller registers itself
// while it is active; with none registered the multiplier is 1, no item is on and item starts
// do nothing.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

class BoardItems {
  public:
    virtual ~BoardItems() = default;

    virtual int Coefficient() const = 0;
    virtual bool IsUseItemMulPoint() const = 0;
    virtual bool IsUseItemSight() const = 0;
    virtual void SetStartCount(bool value) = 0;
    virtual void UseItemMulPoints(int point) = 0;
    virtual void ActiveItemSight() = 0;
    virtual void UseItemPushEggs() = 0;
    virtual void UseItemBoom() = 0;
    // Places the bomb's explosion under `parent` at `localPosition` and lets it remove itself.
    virtual void ShowEffectBoom(engine::SceneObject* parent, engine::Vec2 localPosition) = 0;
    // A shot hit the egg the Pteranodon carries.
    virtual void SetDeaciveItemEggColor() = 0;
    // Seconds on the time-trial clock.
    virtual float TimeModeTime() const = 0;

    static BoardItems* Current() { return current; }
    static void Register(BoardItems* items) { current = items; }
    static void Unregister(BoardItems* items) {
        if (current == items) current = nullptr;
    }

    // Convenience reads for callers that must work without an item controller.
    static int CurrentCoefficient() { return current ? current->Coefficient() : 1; }
    static bool MulPointOn() { return current && current->IsUseItemMulPoint(); }
    static bool SightOn() { return current && current->IsUseItemSight(); }
    static float ModeTime() { return current ? current->TimeModeTime() : 0; }

  private:
    static inline BoardItems* current = nullptr;
};
