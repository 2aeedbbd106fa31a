#include "game/items/ItemTutorial.h"

#include "game/ui/Panel.h"
#include "game/ui/PopupUI.h"

namespace {

// The panel stack finds popups by class name. The tutorial screen is not built yet, so the stack
// reports the missing template and shows nothing, and the flight goes ahead; the screen, once
// built, starts tutorial 0 at step 7 here and launches the flight when that step closes.
class TutorialPopup : public Panel {};

}  // namespace

bool ShowPteranodonTutorial() {
    TutorialPopup* popup = nullptr;
    PopupUI::Instance()->Show<TutorialPopup>(popup, {}, ShowType::DissmissCurrent);
    return popup != nullptr;
}
