#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Screen positions are pixels with the origin at the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Raw pointer events from a back end or a test, applied at the start of the next frame.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
    int fingerId = 0;
    Vec2 position;
};

// What keys and gamepad buttons mean to the game, true for the frame they were pressed. The back
// action has its own query (BackPressed), as touch devices have it too.
enum class InputAction : unsigned { Up, Down, Left, Right, Confirm };

// Who turns the aim: both may be held at once, and the keys win while they are.
enum class AimSource { Keys, Stick };

// Touches of the current frame; the first touch is also readable as the mouse.
class Input {
  public:
    static int TouchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_[index]; }
    static const std::vector<Touch>& Touches() { return touches_; }
    static bool GetMouseButtonDown() { return mouseDown_; }
    static bool GetMouseButton() { return mouseHeld_; }
    static bool GetMouseButtonUp() { return mouseUp_; }
    static Vec2 MousePosition() { return mousePosition_; }
    // Device back action (Escape on desktop), true for the frame it happened.
    static bool BackPressed() { return backPressed_; }
    static bool ActionPressed(InputAction action) { return (actions_ & Bit(action)) != 0; }
    static bool AnyActionPressed() { return actions_ != 0; }
    // The held aim turn, -1 (left) .. 1 (right); 0 when nothing turns it.
    static float AimAxis() { return aimKeys_ != 0 ? aimKeys_ : aimStick_; }

    // Engine side.
    static void Queue(const PointerEvent& event) { queued_.push_back(event); }
    static void QueueBack() { backQueued_ = true; }
    static void QueueAction(InputAction action) { actionsQueued_ |= Bit(action); }
    // Anything outside -1..1 is clamped; what is not a number counts as let go.
    static void SetAim(AimSource source, float value);
    // Takes an action from everyone after the caller (the play uses it, menus must not).
    static void TakeAction(InputAction action) { actions_ &= ~Bit(action); }
    static void BeginFrame();
    // Hides this frame's touches, actions and back action from everyone after the caller (a modal
    // overlay took them); events still queued for later frames are kept.
    static void ConsumeFrame();
    static void Reset();

  private:
    static constexpr unsigned Bit(InputAction action) {
        return 1u << static_cast<unsigned>(action);
    }
    static void Apply(const PointerEvent& event);
    static bool EndsTouchBegunThisFrame(const PointerEvent& event);

    static inline std::vector<Touch> touches_;
    static inline std::vector<PointerEvent> queued_;
    static inline Vec2 mousePosition_;
    static inline bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    static inline bool backQueued_ = false, backPressed_ = false;
    static inline unsigned actionsQueued_ = 0, actions_ = 0;
    static inline float aimKeys_ = 0, aimStick_ = 0;
};

}  // namespace engine
