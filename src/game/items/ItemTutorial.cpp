/*
 * Finds the explanation an egg style needs and asks for it if its saved flag is not yet set. An
 * ItemGuide ties an item's flag accessors in PrefData to its tutorial step, so ExplainItemEgg
 * treats all items alike. The three multiplier eggs share one guide, and explaining one of them
 * settles the others. The Pteranodon's flag is left to the caller, as ShowPteranodonTutorial
 * neither reads nor writes it.
 */
#include "game/items/ItemTutorial.h"

#include "game/save/PrefData.h"
#include "game/ui/TutorialPopup.h"

namespace {

bool ShowTutorial(int tutorial, int step) {
    return TutorialPopup::Start(tutorial, step, ShowType::DissmissCurrent);
}

constexpr int kGuidedTutorial = TutorialResource::kGuided;
constexpr int kPteranodonStep = TutorialResource::kPteranodonStep;
constexpr int kItemTutorial = TutorialResource::kItems;

struct ItemGuide {
    bool (*seen)();
    void (*markSeen)(int32_t);
    int step;
};

// Null for eggs that need no explanation.
const ItemGuide* GuideFor(EggStyle style) {
    // The guides are static because GuideFor returns pointers to them, which must outlive the
    // call.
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
