#pragma once
// The shop: the characters and the backgrounds in two tabs of entries, two to a row, each with
// its picture and one button that claims, sets or shows what is in use. In the tutorial the tabs
// and the back button are locked: the tutorial itself moves the shop along.
#include <cstdint>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/collection/TutorialResource.h"
#include "game/ui/Panel.h"

class ItemShop;

enum class TabShop : int32_t {
    TabCharacter = 0,
    TabBackground = 1,
};

class ShopPopup : public Panel {
  public:
    // Rows of entries are this far apart, in canvas units.
    static constexpr float kRowGap = 46;

    const engine::Template* mItemShop = nullptr;
    engine::Weak<engine::UiRect> mContent;
    engine::Weak<engine::UiRect> mPanel;
    engine::Weak<engine::UiImage> mImgTabChar;
    engine::Weak<engine::UiImage> mImgTabBgr;
    engine::Weak<engine::UiText> mTxtSorce;
    engine::Weak<engine::UiButton> btnCharacter;
    engine::Weak<engine::UiButton> btnBgr;
    engine::Weak<engine::UiText> txtTabChar;
    engine::Weak<engine::UiText> txtTabBgr;
    float sx = 1;
    float sy = 1;
    std::vector<engine::Weak<ItemShop>> items;
    TypeTutorial typeTutorial = TypeTutorial::None;

    // Shown from the home screen in place of the current panel, on the characters tab.
    static ShopPopup* Open();

    TabShop tabShop() const { return mTabShop; }
    // Stores the tab, empties the list and lights that tab only.
    void SetTabShop(TabShop tab);
    // The best score, and no entries.
    void Reset();
    void OpenTabCharacter();
    void OpenTabBackGround();
    // The back button: closes the shop, except in the tutorial.
    void Back();
    // The device back action is locked in the tutorial as well.
    bool PhysicBackEnable() const override;

    // Where entry `index` of a list sits in mContent, and the height that list needs.
    static engine::Vec2 EntryPosition(int index, engine::Vec2 entrySize);
    static float ContentHeight(int count, float entryHeight);

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

  private:
    template <typename Item, typename Init>
    void Fill(TabShop tab, const std::vector<Item>& list, Init init);
    void SetStatusTabChar() { typeTutorial = TypeTutorial::Character; }
    void SetStatusTabBgr() { typeTutorial = TypeTutorial::Background; }

    TabShop mTabShop = TabShop::TabCharacter;
};
