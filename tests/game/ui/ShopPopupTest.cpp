// The shop: the state each entry's button shows, what pressing it records, and the tutorial's
// locks.
#include "game/ui/ShopPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "PopupTestScene.h"
#include "TestCaseNames.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/UiScrollList.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"
#include "game/ui/ItemShop.h"
#include "game/ui/PanelTemplates.h"

namespace {

// Where a text's letters land on the screen: its widest line (no wider than its box) by the
// height of its lines, in the middle of its box.
engine::Rect Letters(const engine::UiText& text) {
    // The ratio of box width in pixels to box width in layout units converts the text's preferred
    // size to pixels. A box 400 units wide drawn 200 pixels wide gives 0.5, so a line of 300 units
    // covers 150 pixels and starts 25 pixels in. Only the width is capped at the box; text with
    // too many lines yields a rectangle taller than its box, so the spill counts in overlap
    // checks.
    const auto& rect = *text.Object().GetComponent<engine::UiRect>();
    const engine::Rect box = rect.ScreenRect();
    const float pixelsPerUnit = box.width / rect.Width();
    const float width = std::min(text.PreferredWidth(), rect.Width()) * pixelsPerUnit;
    const float height = text.PreferredHeight() * pixelsPerUnit;
    return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a
// spanning x 0 to 10 and b starting at 10, the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Edges may touch here, unlike in Overlap, so a rectangle lies inside itself.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Runs the shop in a scene with sound and popups but no advertising. Tests drive it in two ways:
// calling methods such as OnButtonClick directly, or sending touches through Tap and FlingListUp,
// which also depend on layout and input handling.
class ShopPopupTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;
    ShopPopup* shop = nullptr;

    void SetUp() override {
        // The in-memory store comes first so that everything after it reads and writes progress
        // there. Templates and scenes must be registered before the scene is loaded and the shop
        // is shown.
        engine::Prefs().OpenInMemory();
        RegisterPanelTemplates();
        popup_test::RegisterScenes(h);
        h.LoadScene(popup_test::kWithoutAds);
        Global::Instance()->GameData().SetGameMode(GameMode::None);
    }
    // The game mode and the preferences are reached through global accessors rather than owned by
    // the fixture, so both are reset for whichever test runs next.
    void TearDown() override {
        Global::Instance()->GameData().SetGameMode(GameMode::None);
        engine::Prefs().OpenInMemory();
    }

    // Show fills in the shop pointer. The fatal assertion leaves only this helper, not the test
    // that called it. A test must set the game mode, language and saved progress it needs before
    // calling this.
    void Open() {
        PopupUI::Instance()->Show(shop, {}, ShowType::DissmissCurrent);
        ASSERT_NE(shop, nullptr);
        h.Step();  // its first frame fills the characters tab
    }

    // The entry of the list now shown for that character or background id.
    ItemShop& Entry(int32_t id) {
        // Character and background ids overlap (both lists have a 2), so the result depends on the
        // open tab. The isTabChar flag decides which of the two pointers is read.
        for (const engine::Weak<ItemShop>& item : shop->items) {
            const int32_t itemId = item->isTabChar ? item->mCharacter->id : item->mBackGround->id;
            if (itemId == id) return *item;
        }
        // The failure recorded here is not fatal and the function must return a reference, so the
        // first entry stands in and the test runs on.
        ADD_FAILURE() << "no entry " << id;
        return *shop->items.front();
    }
    // The named element of the scene: the shop's, as the shop is all it shows.
    engine::UiRect& Element(const std::string& name) {
        engine::SceneObject* object = h.GetWorld().FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::UiRect>();
    }
    // Press and release fall in separate frames, so the game sees a finger go down and then lift.
    // The element is found by its place on the screen, so it has to be visible and laid out.
    void Tap(const std::string& name) {
        const engine::Rect r = Element(name).ScreenRect();
        const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        h.TouchDown(centre);
        h.Step();
        h.TouchUp(centre);
        h.Step();
    }
    // A quick upward stroke over the list, which leaves it scrolled and gliding on.
    void FlingListUp() {
        const engine::Rect r = Element("Scroll").ScreenRect();
        // Touch y grows upward, so the stroke starts a third of the way up the list and has room
        // to rise.
        const engine::Vec2 from{r.x + r.width / 2, r.y + r.height / 3};
        h.TouchDown(from);
        h.Step();
        // Four moves of 75, one per frame, carry the finger up 300 in all. The release is at that
        // same last point, so the glide comes from the moves before it.
        for (int i = 1; i <= 4; ++i) {
            h.TouchMove(from + engine::Vec2{0, 75.0f * static_cast<float>(i)});
            h.Step();
        }
        h.TouchUp(from + engine::Vec2{0, 300});
        h.Step();
    }
    engine::UiScrollList& List() {
        return *Element("Scroll").Object().GetComponent<engine::UiScrollList>();
    }

    static std::string Caption(ItemShop& entry) { return entry.mTxtButton->text; }
    static std::string ButtonImage(ItemShop& entry) {
        return entry.mBtn->Object().GetComponent<engine::UiImage>()->texture;
    }
};

TEST_F(ShopPopupTest, ABackgroundGoesFromLockedToClaimableToOwnedToInUse) {
    const BackGround& volcano = *CharacterResource::Instance().GetBackGround(2);
    // A background is earned by high score, and 100 short of its target keeps it locked, with the
    // target itself as the caption.
    PrefData::SetHighScore(volcano.targetScore - 100);
    PrefData::SetUnlockBgr(1, 1);  // the first background, owned from the first launch
    Open();
    shop->OpenTabBackGround();
    ItemShop& entry = Entry(volcano.id);
    EXPECT_EQ(Caption(entry), std::to_string(volcano.targetScore));
    EXPECT_EQ(ButtonImage(entry), entry.mSpritesUnlock[0]);
    entry.OnButtonClick();
    EXPECT_FALSE(PrefData::GetUnlockBgr(volcano.id)) << "not claimable yet";

    // Now 200 past the target. Saving a score does not by itself appear in the list here, so the
    // tab is opened again and the entry looked up afresh.
    PrefData::SetHighScore(volcano.targetScore + 200);
    shop->OpenTabBackGround();
    ItemShop& claimable = Entry(volcano.id);
    EXPECT_EQ(Caption(claimable), "Claim");
    EXPECT_EQ(ButtonImage(claimable), claimable.mSpritesUnlock[1]);
    EXPECT_EQ(claimable.mBgrOb->color, engine::Color::White());

    // Claiming and equipping are two presses: the first sets both the unlock and the claim flag,
    // the second makes the background current. The same entry is read after each, so it must
    // refresh in place.
    claimable.OnButtonClick();
    EXPECT_TRUE(PrefData::GetUnlockBgr(volcano.id));
    EXPECT_TRUE(PrefData::HasClaimBgr(volcano.id));
    EXPECT_EQ(Caption(claimable), "Set");
    EXPECT_EQ(ButtonImage(claimable), claimable.mSpritesUnlock[2]);

    claimable.OnButtonClick();
    EXPECT_EQ(PrefData::GetCurBGr(), volcano.id);
    EXPECT_EQ(Caption(claimable), "Equip");
    EXPECT_EQ(Caption(Entry(1)), "Set") << "every entry refreshes after an action";

    // Sounds from the earlier presses are dropped, so an empty history afterwards speaks for this
    // press alone.
    h.GetEngine().Audio().ClearPlayHistory();
    claimable.OnButtonClick();
    EXPECT_EQ(PrefData::GetCurBGr(), volcano.id);
    EXPECT_TRUE(h.GetEngine().Audio().PlayHistory().empty())
        << "pressing what is in use does nothing";
}

TEST_F(ShopPopupTest, ACharacterShowsItsPiecesUntilItIsClaimedAndEquipped) {
    const Character& stegosaurus = *CharacterResource::Instance().GetCharacter(2);
    // Pieces are numbered from 0, so this grants 0, 1 and 2 and the caption starts with "3/". The
    // character needs more than three pieces for it to remain unclaimable.
    for (int k = 0; k < 3; ++k) PrefData::SetUnlockPieceCharacter(stegosaurus.id, k, 1);
    Open();
    ItemShop& entry = Entry(stegosaurus.id);
    EXPECT_EQ(Caption(entry), "3/" + std::to_string(stegosaurus.PieceCount()));
    entry.OnButtonClick();
    EXPECT_FALSE(PrefData::GetUnlockCharacter(stegosaurus.id));

    for (int k = 3; k < stegosaurus.PieceCount(); ++k)
        PrefData::SetUnlockPieceCharacter(stegosaurus.id, k, 1);
    // The open shop refreshes on this event, so the entry already held shows the new piece count
    // without reopening the tab.
    EventDispatcher::Instance().Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(Caption(entry), "Claim");
    entry.OnButtonClick();
    EXPECT_TRUE(PrefData::GetUnlockCharacter(stegosaurus.id));
    EXPECT_TRUE(PrefData::HasClaim(stegosaurus.id));
    EXPECT_EQ(Caption(entry), "Set");
    entry.OnButtonClick();
    EXPECT_EQ(PrefData::GetCurCharacter2(), stegosaurus.id);
    EXPECT_EQ(Caption(entry), "Equip");
}

TEST_F(ShopPopupTest, EveryCharacterAndEveryBackgroundHasAnEntryWithItsPicture) {
    Open();
    const CharacterResource& resource = CharacterResource::Instance();
    ASSERT_EQ(shop->items.size(), resource.mCharacters.size());
    for (const engine::Weak<ItemShop>& item : shop->items) {
        EXPECT_NE(item->mPiece.Get(), nullptr) << item->mCharacter->name;
        EXPECT_EQ(item->mTxtNameChar->text, item->mCharacter->name);
    }
    // Opening the other tab replaces what the items list holds, so from here each entry is read
    // through mBackGround, not mCharacter.
    shop->OpenTabBackGround();
    ASSERT_EQ(shop->items.size(), resource.mBackGrounds.size());
    for (const engine::Weak<ItemShop>& item : shop->items)
        EXPECT_EQ(item->mBgrOb->texture, item->mBackGround->imageBgrinShop);
    EXPECT_FALSE(shop->mImgTabChar->Object().ActiveSelf());
    EXPECT_TRUE(shop->mImgTabBgr->Object().ActiveSelf());
}

struct ListCase {
    int entries;
    int rows;
};

class ShopListHeightTest : public ::testing::TestWithParam<ListCase> {};

// Rows are entries halved and rounded up, and each row adds its gap, the last one included. Three
// entries make two rows, so the height is 2 * (600 + kRowGap); no entries give 0.
TEST_P(ShopListHeightTest, EntriesGoTwoToARow) {
    constexpr float kEntry = 600;
    EXPECT_FLOAT_EQ(ShopPopup::ContentHeight(GetParam().entries, kEntry),
                    static_cast<float>(GetParam().rows) * (kEntry + ShopPopup::kRowGap));
}

INSTANTIATE_TEST_SUITE_P(Counts, ShopListHeightTest,
                         ::testing::Values(ListCase{0, 0}, ListCase{1, 1}, ListCase{3, 2},
                                           ListCase{4, 2}, ListCase{5, 3}),
                         [](const auto& info) {
                             return std::to_string(info.param.entries) + "Entries";
                         });

struct TabSwitchCase {
    const char* name;
    bool fromCharacters;

    friend void PrintTo(const TabSwitchCase& c, std::ostream* os) { *os << c.name; }
};

// ShopPopupTest is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShopTabScrollTest : public ShopPopupTest,
                          public ::testing::WithParamInterface<TabSwitchCase> {};

// A tab scrolled down, still gliding, then the other tab: it shows its own first row, at rest.
TEST_P(ShopTabScrollTest, TheOtherTabOpensAtItsTop) {
    Open();
    if (!GetParam().fromCharacters) Tap("BtnBgr");
    FlingListUp();
    // A position of 1 is the top of the list. These two checks are fatal because a list that never
    // moved would pass the rest of the test without proving anything.
    ASSERT_LT(List().VerticalNormalizedPosition(), 1) << "the stroke scrolls the list";
    ASSERT_NE(List().Velocity().y, 0) << "and leaves it gliding";

    Tap(GetParam().fromCharacters ? "BtnBgr" : "BtnCharacter");
    EXPECT_EQ(shop->tabShop(),
              GetParam().fromCharacters ? TabShop::TabBackground : TabShop::TabCharacter);
    // Sixty frames give any leftover glide time to pull the new tab away from its top.
    h.Step(60);
    EXPECT_FLOAT_EQ(List().VerticalNormalizedPosition(), 1);
    EXPECT_EQ(List().Velocity().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Tabs, ShopTabScrollTest,
                         ::testing::Values(TabSwitchCase{"CharactersToBackgrounds", true},
                                           TabSwitchCase{"BackgroundsToCharacters", false}),
                         PrintedCaseName());

TEST_F(ShopPopupTest, TheTutorialLocksTheTabsAndTheBackButton) {
    // The mode is set before opening because the tab buttons are checked right after the first
    // frame.
    Global::Instance()->GameData().SetGameMode(GameMode::Tutorial);
    Open();
    EXPECT_FALSE(shop->btnCharacter->Interactable());
    EXPECT_FALSE(shop->btnBgr->Interactable());
    // Both ways back are tried, the shop's own method and the device's back key, and neither may
    // close it.
    shop->Back();
    engine::Input::QueueBack();
    h.Step(2);
    EXPECT_TRUE(PopupUI::Instance()->Activing(shop));

    // The shop still open from the tutorial now closes, so Back goes by the mode at the time of
    // the call and not the one at opening.
    Global::Instance()->GameData().SetGameMode(GameMode::Endless);
    shop->Back();
    EXPECT_FALSE(PopupUI::Instance()->Activing(shop));
    Open();
    EXPECT_TRUE(shop->btnCharacter->Interactable());
}

struct HandCase {
    const char* name;
    const char* language;
    bool claimed;

    friend void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }
};

// Adds a language and a claim state to the shop fixture. The device language is global, so it is
// saved when the fixture is built, before the test body changes it.
class ShopHandIconTest : public ShopPopupTest, public ::testing::WithParamInterface<HandCase> {
  protected:
    void TearDown() override {
        engine::Device().language = savedLanguage;
        // This override replaces the base version, so the base must be called for the mode and
        // preferences to be reset as well.
        ShopPopupTest::TearDown();
    }
    const std::string savedLanguage = engine::Device().language;
};

// The hand points at the starter's button, before and after the claim, and hides neither the
// starter's name nor what its button says; it stays on its own entry.
TEST_P(ShopHandIconTest, TheHandLeavesTheNameAndTheCaptionReadable) {
    // Set before the shop opens, so its texts are produced in this language; their widths decide
    // whether the hand covers them.
    engine::Device().language = GetParam().language;
    const Character& starter = *CharacterResource::Instance().GetCharacter(4);
    for (int k = 0; k < starter.PieceCount(); ++k)
        PrefData::SetUnlockPieceCharacter_tutorial(starter.id, k, 1);
    Global::Instance()->GameData().SetGameMode(GameMode::Tutorial);
    Open();
    // The hand appears in answer to this event, so the entries must already exist when it is sent.
    EventDispatcher::Instance().Dispatch(EventKey::SHOW_HAND_ICON);
    ItemShop& entry = Entry(starter.id);
    // Claiming changes the caption under the hand, so the layout is checked again with the owned
    // state's text.
    if (GetParam().claimed) entry.OnButtonClick();
    h.Step();
    // The hand must be active along with all its parents; the rectangle of a hidden hand would
    // make the checks below meaningless.
    ASSERT_TRUE(entry.mHandIcon->Object().ActiveInHierarchy());

    const engine::Rect hand = entry.mHandIcon->ScreenRect();
    EXPECT_FALSE(Overlap(hand, Letters(*entry.mTxtNameChar))) << entry.mTxtNameChar->text;
    EXPECT_FALSE(Overlap(hand, Letters(*entry.mTxtButton))) << entry.mTxtButton->text;
    EXPECT_TRUE(Overlap(hand, entry.mBtn->Object().GetComponent<engine::UiRect>()->ScreenRect()))
        << "it points at the button";
    EXPECT_TRUE(Inside(hand, entry.Object().GetComponent<engine::UiRect>()->ScreenRect()));
}

INSTANTIATE_TEST_SUITE_P(StarterStates, ShopHandIconTest,
                         ::testing::Values(HandCase{"ClaimableEnglish", "English", false},
                                           HandCase{"ClaimableVietnamese", "Vietnamese", false},
                                           HandCase{"OwnedEnglish", "English", true},
                                           HandCase{"OwnedVietnamese", "Vietnamese", true}),
                         PrintedCaseName());

TEST_F(ShopPopupTest, ClaimingTheStarterInTheTutorialMakesItThePlayersInNormalPlayToo) {
    const Character& starter = *CharacterResource::Instance().GetCharacter(4);
    // The normal-play flag is cleared first, and only tutorial pieces are granted, so a true value
    // later can only come from the claim in the tutorial.
    PrefData::SetUnlockCharacter(starter.id, 0);
    for (int k = 0; k < starter.PieceCount(); ++k)
        PrefData::SetUnlockPieceCharacter_tutorial(starter.id, k, 1);
    Global::Instance()->GameData().SetGameMode(GameMode::Tutorial);
    Open();
    EventDispatcher::Instance().Dispatch(EventKey::SHOW_HAND_ICON);
    ItemShop& entry = Entry(starter.id);
    EXPECT_TRUE(entry.mHandIcon->Object().ActiveSelf());
    EXPECT_FALSE(Entry(1).mHandIcon->Object().ActiveSelf()) << "only the starter is pointed at";
    EXPECT_EQ(Caption(entry), "Claim");

    // One claim writes the unlock and claim flags twice, for the tutorial and for normal play.
    entry.OnButtonClick();
    EXPECT_TRUE(PrefData::GetUnlockCharacter_tutorial(starter.id));
    EXPECT_TRUE(PrefData::HasClaim_tutorial(starter.id));
    EXPECT_TRUE(PrefData::GetUnlockCharacter(starter.id));
    EXPECT_TRUE(PrefData::HasClaim(starter.id));
    EXPECT_EQ(Caption(entry), "Set");

    // Equipping is checked against the tutorial's own current character, and it ends the hand's
    // job, so the icon goes away.
    entry.OnButtonClick();
    EXPECT_EQ(PrefData::GetCurCharacter2_tutorial(), starter.id);
    EXPECT_FALSE(entry.mHandIcon->Object().ActiveSelf());
    EXPECT_EQ(Caption(entry), "Equip");
}

}  // namespace
