#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class UiButton;
class UiSystem;

// Lets keys and gamepads work the interface as a finger does. The direction actions move a
// focus between the buttons a tap could reach now (active, interactable and top-most at their
// centre, so a popup's dimmed backdrop keeps the screen under it out), to the nearest one in the
// pressed direction (an entry of a scroll list is scrolled into view); the first press picks the
// one nearest the middle of the screen. Confirm clicks the focused button as a tap would. The
// focused button is outlined while a tap could reach it; a touch puts the focus away.
class UiFocus {
  public:
    Color markColor{1, 0.84f, 0.2f, 1};
    float markWidth = 6;  // screen pixels

    // Reads the frame's touches and actions (those the play took are gone by then).
    void Process(const UiSystem& ui);
    UiButton* Focused() const { return focused_.Get(); }
    // The outline around the focused button, when a tap could reach it.
    void DrawMark(const UiSystem& ui, UiDrawContext& context) const;

  private:
    struct Candidate {
        UiButton* button;
        Rect screen;
    };

    void Move(const UiSystem& ui, Vec2 toward);
    const Candidate* Ahead(Vec2 origin, Vec2 toward, bool pastOrigin) const;
    const Candidate* Nearest(Vec2 origin) const;
    void CollectReachable(const UiSystem& ui);
    static bool Reachable(const UiSystem& ui, UiButton& button, Rect& screen);
    void FocusOn(UiButton& button, const Rect& screen);

    Weak<UiButton> focused_;
    std::vector<Candidate> candidates_;  // kept between presses, so a press allocates nothing
};

}  // namespace engine
