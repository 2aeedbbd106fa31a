/*
 * Answers from the current input state whether a press, release or hold belongs to the play area,
 * rejecting it when either the finger or the pointer position is over the interface.
 */
#include "game/shooter/InputUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace {

// Writes `fingerId` for any single touch, even when the phase differs.
bool SingleTouchIn(engine::TouchPhase phase, int& fingerId) {
    if (engine::Input::TouchCount() != 1) return false;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    fingerId = touch.fingerId;
    return touch.phase == phase;
}

}  // namespace

bool InputUtils::OverInterface(int fingerId) {
    return engine::UiSystem::IsTouchOverUi(fingerId) || IsPointerOverUIObject();
}

bool InputUtils::PointerDown() {
    int fingerId = 0;
    return SingleTouchIn(engine::TouchPhase::Began, fingerId) && !OverInterface(fingerId);
}

bool InputUtils::PointerUp() {
    int fingerId = 0;
    return SingleTouchIn(engine::TouchPhase::Ended, fingerId) && !OverInterface(fingerId);
}

bool InputUtils::PointerHoldOverNothing() {
    if (!engine::Input::GetMouseButton()) return false;
    // With no touch, as with a mouse, finger 0 is used.
    const int fingerId = engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).fingerId : 0;
    return !OverInterface(fingerId);
}

bool InputUtils::IsPointerOverUIObject() {
    return engine::UiSystem::IsPointerOverUi(engine::Input::MousePosition());
}
