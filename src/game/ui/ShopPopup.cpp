/*
 * Fills a two-column scrolling list with either characters or backgrounds, using pooled entries.
 * Both tabs go through Fill, which empties the list by way of SetTabShop and Reset, spawns and
 * places the entries, then sizes the content and scrolls it to the top. Events can switch to the
 * background tab while the popup is active. During the tutorial the tab buttons are disabled and
 * the shop refuses to close through Back.
 */
#include "game/ui/ShopPopup.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiScrollList.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/TextInGame.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/Global.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/save/PrefData.h"
#include "game/services/GameHelper.h"
#include "game/ui/ItemShop.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// Between the two entries of a row, in canvas units.
constexpr float kColumnGap = 40;

bool InTutorial() {
    return Global::Instance()->GameData().GameMode() == GameMode::Tutorial;
}

void SetShown(const engine::Weak<engine::UiImage>& image, bool shown) {
    if (engine::UiImage* i = image.Get()) i->Object().SetActive(shown);
}

void SetInteractable(const engine::Weak<engine::UiButton>& button, bool interactable) {
    if (engine::UiButton* b = button.Get()) b->SetInteractable(interactable);
}

// A tab's list opens at its first row, at rest: left where the other tab was, or still gliding,
// it would put under the finger an entry the player never scrolled to.
void ScrollToTop(engine::UiRect& content) {
    // The scroll component sits on the content's parent, as PopupStyle::ScrollList builds it.
    // Without one, the content is still moved to the top.
    const engine::SceneObject* view = content.Object().Parent();
    if (auto* scroll = view ? view->GetComponent<engine::UiScrollList>() : nullptr)
        scroll->StopMovement();
    content.anchoredPosition.y = 0;
}

}  // namespace

ShopPopup* ShopPopup::Open() {
    ShopPopup* shop = nullptr;
    PopupUI::Instance()->Show(shop, {}, ShowType::DissmissCurrent);
    // Show hands the panel back through the pointer; when it stays null there is nothing to fill,
    // and callers must expect null.
    if (!shop) return nullptr;
    shop->SetTabShop(TabShop::TabCharacter);
    shop->OpenTabCharacter();
    return shop;
}

// Also empties the list, so a call must be followed by a fill or the tab stays blank.
void ShopPopup::SetTabShop(TabShop tab) {
    mTabShop = tab;
    Reset();
    SetShown(mImgTabChar, tab == TabShop::TabCharacter);
    SetShown(mImgTabBgr, tab == TabShop::TabBackground);
}

void ShopPopup::Reset() {
    if (mTxtSorce) mTxtSorce->text = std::to_string(PrefData::HighScore());
    // Entries go back to the pool before the references are dropped; one that no longer exists is
    // skipped.
    for (const engine::Weak<ItemShop>& item : items)
        if (item) Recycle(&item->Object());
    items.clear();
}

void ShopPopup::OpenTabCharacter() {
    Fill(TabShop::TabCharacter, CharacterResource::Instance().mCharacters,
         [](ItemShop& item, const Character& character) { item.InitChar(character); });
}

void ShopPopup::OpenTabBackGround() {
    Fill(TabShop::TabBackground, CharacterResource::Instance().mBackGrounds,
         [](ItemShop& item, const BackGround& backGround) { item.InitBgr(backGround); });
}

// Without a content rectangle or an entry prefab it stops after the old entries are gone, leaving
// the list empty.
template <typename Item, typename Init>
void ShopPopup::Fill(TabShop tab, const std::vector<Item>& list, Init init) {
    SetTabShop(tab);
    engine::UiRect* content = mContent.Get();
    if (!content || !mItemShop) return;
    engine::Vec2 entrySize;
    for (const Item& entry : list) {
        engine::SceneObject* object = Spawn(mItemShop, &content->Object());
        ItemShop* item = object ? object->GetComponent<ItemShop>() : nullptr;
        if (!item) continue;
        object->SetActive(true);
        auto* rect = object->GetComponent<engine::UiRect>();
        entrySize = rect->sizeDelta;
        // The index is the number of entries placed so far, not the place in the source list, so a
        // failed spawn leaves no hole.
        rect->anchoredPosition = EntryPosition(static_cast<int>(items.size()), entrySize);
        init(*item, entry);
        items.emplace_back(item);
    }
    // An empty list leaves entrySize unused by any entry, but its row count is 0, so the height is
    // 0 as well.
    content->SetHeight(ContentHeight(static_cast<int>(items.size()), entrySize.y));
    ScrollToTop(*content);
}

// Even indexes go left and odd ones right, measured to the entry's centre from the content's top
// centre. For a 400 x 500 entry at index 3, row 1, x is 220 and y is -(750 + kRowGap).
engine::Vec2 ShopPopup::EntryPosition(int index, engine::Vec2 entrySize) {
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    const int row = index / 2;
    return {side * (entrySize.x + kColumnGap) * 0.5f,
            -(static_cast<float>(row) * (entrySize.y + kRowGap) + entrySize.y * 0.5f)};
}

// Rounds up to whole rows: 5 entries take 3. Each row counts its gap, so one gap remains below the
// last row.
float ShopPopup::ContentHeight(int count, float entryHeight) {
    return (entryHeight + kRowGap) * static_cast<float>((count + 1) / 2);
}

void ShopPopup::Back() {
    if (InTutorial()) return;
    PopupUI::Instance()->Hide<ShopPopup>();
}

// Holds the back key to the same tutorial rule as Back, so neither closes the shop then.
bool ShopPopup::PhysicBackEnable() const {
    return physicBackEnable && !InTutorial();
}

// OnStart divides by these ratios, so they must be set before it runs.
void ShopPopup::OnCreate() {
    const engine::Vec2 ratio = ReferenceFrame::ScreenRatio();
    sx = ratio.x;
    sy = ratio.y;
}

void ShopPopup::OnActivate() {
    EventDispatcher& events = EventDispatcher::Instance();
    events.AddListener(EventKey::OPEN_BGR_TAB, this, &ShopPopup::OpenTabBackGround);
    events.AddListener(EventKey::SETSTATUSCHAR, this, &ShopPopup::SetStatusTabChar);
    events.AddListener(EventKey::SETSTATUSBGR, this, &ShopPopup::SetStatusTabBgr);
    // This locks the buttons alone; OPEN_BGR_TAB still switches the tab during the tutorial.
    SetInteractable(btnCharacter, !InTutorial());
    SetInteractable(btnBgr, !InTutorial());
}

// Mirrors the registrations in OnActivate; a listener added there needs its removal here, or it
// would outlive the popup's active time.
void ShopPopup::OnDeactivate() {
    EventDispatcher& events = EventDispatcher::Instance();
    events.RemoveListener(EventKey::OPEN_BGR_TAB, this, &ShopPopup::OpenTabBackGround);
    events.RemoveListener(EventKey::SETSTATUSCHAR, this, &ShopPopup::SetStatusTabChar);
    events.RemoveListener(EventKey::SETSTATUSBGR, this, &ShopPopup::SetStatusTabBgr);
}

void ShopPopup::OnStart() {
    if (txtTabChar)
        txtTabChar->text =
            TextInGame::ByLanguage(TextInGame::txtTabChar_VI, TextInGame::txtTabChar_EN);
    if (txtTabBgr)
        txtTabBgr->text =
            TextInGame::ByLanguage(TextInGame::txtTabBgr_VI, TextInGame::txtTabBgr_EN);
    if (engine::UiRect* panel = mPanel.Get())
        panel->anchoredPosition = {
            // Half the panel's height, plus the GetHightIpx inset turned into canvas units by the
            // smaller screen ratio. On a 2160 x 3840 screen both ratios are 2, so an inset of 100
            // lowers the panel by 50 more.
            0, -panel->Height() / 2 - GameHelper::GetHightIpx() / std::min(sx, sy)};
    SetTabShop(TabShop::TabCharacter);
    OpenTabCharacter();
}
