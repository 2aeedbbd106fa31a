#pragma once
// Whether a touch belongs to the play area or to an on-screen control.
class InputUtils {
  public:
    // Exactly one touch, begun this frame, not over the interface.
    static bool PointerDown();
    // Exactly one touch, lifted this frame (a cancelled touch does not count), not over the
    // interface.
    static bool PointerUp();
    // The primary pointer is held and not over the interface.
    static bool PointerHoldOverNothing();
    // An interface element lies under the current pointer position.
    static bool IsPointerOverUIObject();

  private:
    static bool OverInterface(int fingerId);
};
