/*
 * Keeps a button's held and interactable states and shows them as a tint on a graphic and a scale
 * on the UiRect. State changes end in RefreshLook, which works out both from scratch, so no
 * earlier look has to be undone. Clicks run apart from the held state.
 */
#include "engine/ui/UiButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiButton::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Cleared directly so that the look is refreshed once, below. Otherwise a button disabled
    // during a press would look pressed when enabled again.
    if (!interactable) held_ = false;
    RefreshLook();
}

int UiButton::AddOnClick(std::function<void()> callback) {
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer callback.
    const int id = nextCallback_++;
    callbacks_.push_back({id, std::move(callback)});
    return id;
}

void UiButton::RemoveOnClick(int id) {
    std::erase_if(callbacks_, [id](const Callback& c) { return c.id == id; });
}

void UiButton::Click() {
    if (!IsActiveAndEnabled() || !interactable_) return;
    // A callback may hide or destroy this button, or change the list.
    const auto callbacks = callbacks_;
    for (const Callback& callback : callbacks)
        if (callback.run) callback.run();
}

void UiButton::SetHeld(bool held) {
    held = held && interactable_ && IsActiveAndEnabled();
    if (held == held_) return;
    held_ = held;
    RefreshLook();
}

UiGraphic* UiButton::Target() const {
    if (UiGraphic* target = targetGraphic.Get()) return target;
    return Object().GetComponent<UiGraphic>();
}

void UiButton::RefreshLook() {
    const Color plain = Color::White();
    Color tint = plain;
    if (look != PressedLook::None && !interactable_) tint = disabledTint;
    // Cannot override the disabled tint in practice, since held_ is false whenever the button is
    // not interactable.
    if (look == PressedLook::Tint && held_) tint = pressedTint;
    if (UiGraphic* target = Target()) target->SetStateTint(tint);
    if (auto* rect = Object().GetComponent<UiRect>())
        rect->feedbackScale = look == PressedLook::Scale && held_ ? pressedScale : 1;
}

}  // namespace engine
