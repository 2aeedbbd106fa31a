#include "game/items/ItemTutorial.h"

#include "game/save/PrefData.h"
#include "game/ui/Panel.h"
#include "game/ui/PopupUI.h"

namespace {

// The panel stack finds popups by class name. The tutorial screen, once built, starts the
// tutorial and step asked for here.
class TutorialPopup : public Panel {};

// Shows the tutorial screen; false when there is none to show.
bool ShowTutorial(int tutorial, int step) {
    (void)tutorial;
    (void)step;
    TutorialPopup* popup = nullptr;
    PopupUI::Instance()->Show<TutorialPopup>(popup, {}, ShowType::DissmissCurrent);
    return popup != nullptr;
}

constexpr int kGuidedTutorial = 0;
constexpr int kPteranodonStep = 7;
constexpr int kItemTutorial = 5;

struct ItemGuide {
    bool (*seen)();
    void (*markSeen)(int32_t);
    int step;
};

// Null for eggs that need no explanation.
const ItemGuide* GuideFor(EggStyle style) {
    static constexpr ItemGuide kBoom{PrefData::TutorialItemBoom, PrefData::SetTutorialItemBoom, 0};
    static constexpr ItemGuide kScoreMul{PrefData::TutorialItemScoreMul,
                                         PrefData::SetTutorialItemScoreMul, 1};
    static constexpr ItemGuide kPush{PrefData::TutorialItemPush, PrefData::SetTutorialItemPush, 2};
    static constexpr ItemGuide kSight{PrefData::TutorialItemSight, PrefData::SetTutorialItemSight,
                                      3};
    switch (style) {
        case EggStyle::Item_Bom:
            return &kBoom;
        case EggStyle::Item_Push:
            return &kPush;
        case EggStyle::Item_Sight:
            return &kSight;
        case EggStyle::Item_Mul_Points_X2:
        case EggStyle::Item_Mul_Points_X3:
        case EggStyle::Item_Mul_Points_X4:
            return &kScoreMul;
        default:
            return nullptr;
    }
}

}  // namespace

bool ShowPteranodonTutorial() {
    return ShowTutorial(kGuidedTutorial, kPteranodonStep);
}

void ExplainItemEgg(EggStyle style) {
    const ItemGuide* guide = GuideFor(style);
    if (!guide || guide->seen()) return;
    ShowTutorial(kItemTutorial, guide->step);
    guide->markSeen(1);
}
