#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

namespace engine {

class UiGraphic;

// A control that runs its click callbacks when a touch is pressed and released on it without
// the press being taken over by a drag. A touch lands on the button when the top-most
// raycast-target graphic under it belongs to the button's object or one of its children.
class UiButton : public Component {
  public:
    enum class PressedLook { Tint, Scale, None };

    UiButton() = default;
    explicit UiButton(std::function<void()> onClick) { AddOnClick(std::move(onClick)); }

    PressedLook look = PressedLook::Tint;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};  // with the Tint and Scale looks
    float pressedScale = 0.92f;
    // The graphic that shows the look; empty: the graphic on the button's own object.
    Weak<UiGraphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    // A disabled button still takes the touches that land on it, and ignores them.
    void SetInteractable(bool interactable);
    bool IsHeld() const { return held_; }

    int AddOnClick(std::function<void()> callback);
    void RemoveOnClick(int id);
    void RemoveAllOnClick() { callbacks_.clear(); }
    // Runs the callbacks, in the order added, when the button is active and interactable.
    void Click();

    // The event pass: a touch is held on the button (and over it), or no longer.
    void SetHeld(bool held);

  protected:
    void OnActivate() override { RefreshLook(); }
    void OnDeactivate() override { SetHeld(false); }

  private:
    struct Callback {
        int id;
        std::function<void()> run;
    };

    UiGraphic* Target() const;
    void RefreshLook();

    bool interactable_ = true;
    bool held_ = false;
    std::vector<Callback> callbacks_;
    int nextCallback_ = 1;
};

}  // namespace engine
