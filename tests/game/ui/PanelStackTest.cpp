/*
 * Exercises the stack of popup panels: which panels are visible, which stay on the stack, and what
 * showing and hiding do to the sound, the advertising banner and the stored popup flag. The shared
 * fixture loads a scene with a menu and then clears the recorded sounds and calls, so its tests
 * count from zero. They push panels through ShowPanel, take them off by class, by Back or by
 * HideAll, and read the stack count and the active state of the objects. Where a panel should be
 * destroyed, a weak handle is read after a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiCanvas.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/ui/PopupTestScene.h"
#include "game/ui/ScreenOptions.h"

namespace {

using namespace popup_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The inset given to the harness screen; the same number appears in the expected "showBanner f88"
// calls.
constexpr int kTopInset = 88;

class PanelStackTest : public ::testing::Test {
  protected:
    // The order matters: preferences are switched to memory first, panels and scenes are
    // registered before the load that uses them, and the records are cleared last so that sounds
    // and banner calls made while loading do not count.
    void SetUp() override {
        engine::Prefs().OpenInMemory();
        RegisterTestPanels();
        RegisterScenes(h);
        h.LoadScene(kWithAds);
        menu = PopupUI::Instance();
        ASSERT_NE(menu, nullptr);
        ClearRecords();
    }
    void TearDown() override { engine::Prefs().OpenInMemory(); }

    // Leaves the captured log alone, so a log check covers the whole test, including what came
    // before this call.
    void ClearRecords() {
        h.GetEngine().Audio().ClearPlayHistory();
        ads.Clear();
    }
    std::vector<std::string> BannerCalls() const { return ads.Calls({"showBanner", "hideBanner"}); }

    // Returns what Show put in the out parameter, which stays null when no panel could be
    // provided. The type comes before the data here but after it in Show.
    template <typename P>
    P* ShowPanel(ShowType type = ShowType::NotHide, std::any data = {}) {
        P* panel = nullptr;
        menu->Show<P>(panel, data, type);
        return panel;
    }

    // Declared ahead of the harness, so the fake is constructed first and destroyed last, and is
    // there for as long as the harness holds a scene.
    ads_test::FakeAdsPlugin ads;
    engine::testing::Harness h{ScreenOptions(1080, 1920, kTopInset)};
    engine::testing::LogCapture log;
    PopupUI* menu = nullptr;
};

// What becomes of panel A when B is shown over it. NotHide leaves A visible, DissmissCurrent hides
// it and takes it off the stack, PauseCurrent hides it but keeps its place. Duplicate gives the
// same result as NotHide here, because B is not yet on the stack and there is nothing to copy.
struct OverCase {
    const char* name;
    ShowType type;
    bool firstVisible;
    bool firstOnStack;

    friend void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }
};

class ShowOverTest : public PanelStackTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(ShowOverTest, WhatHappensToThePanelOnTop) {
    const OverCase& c = GetParam();
    PanelA* a = ShowPanel<PanelA>();
    PanelB* b = ShowPanel<PanelB>(c.type, 7);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    EXPECT_TRUE(b->Object().ActiveSelf());
    // any_cast needs the exact stored type: the literal 7 is stored as an int, and a cast to
    // another type would throw.
    EXPECT_EQ(std::any_cast<int>(b->data), 7);
    EXPECT_EQ(a->Object().ActiveSelf(), c.firstVisible);
    EXPECT_EQ(menu->Activing(a), c.firstOnStack);
    EXPECT_TRUE(menu->Activing(b));
    EXPECT_EQ(menu->ActivingCount(), c.firstOnStack ? 2 : 1);
    // Loaded panels are counted apart from the stack: a dismissed A has left the stack, which then
    // holds 1, but it remains loaded for later.
    EXPECT_EQ(menu->panels.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryShowType, ShowOverTest,
    ::testing::Values(OverCase{"NotHide", ShowType::NotHide, true, true},
                      OverCase{"DissmissCurrent", ShowType::DissmissCurrent, false, false},
                      OverCase{"PauseCurrent", ShowType::PauseCurrent, false, true},
                      OverCase{"Duplicate", ShowType::Duplicate, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowTypeCase {
    const char* name;
    ShowType type;

    friend void PrintTo(const ShowTypeCase& c, std::ostream* os) { *os << c.name; }
};

const ShowTypeCase kNotHide{"NotHide", ShowType::NotHide};
const ShowTypeCase kDissmissCurrent{"DissmissCurrent", ShowType::DissmissCurrent};
const ShowTypeCase kPauseCurrent{"PauseCurrent", ShowType::PauseCurrent};
const ShowTypeCase kDuplicate{"Duplicate", ShowType::Duplicate};

class ShowTypeTest : public PanelStackTest, public ::testing::WithParamInterface<ShowTypeCase> {};

// There is no current panel to hide or pause and no original to copy, so even Duplicate yields the
// ordinary loaded panel, with duplicated left false.
TEST_P(ShowTypeTest, OnAnEmptyStackSimplyShows) {
    PanelA* a = ShowPanel<PanelA>(GetParam().type);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_FALSE(a->duplicated);
    EXPECT_EQ(menu->ActivingCount(), 1);
    EXPECT_EQ(a->Object().Parent(), &menu->Object());
}

INSTANTIATE_TEST_SUITE_P(EveryShowType, ShowTypeTest,
                         ::testing::Values(kNotHide, kDissmissCurrent, kPauseCurrent, kDuplicate),
                         [](const auto& info) { return std::string(info.param.name); });

class AlreadyShownTest : public PanelStackTest,
                         public ::testing::WithParamInterface<ShowTypeCase> {};

// A lies under B when it is asked for again. The request returns the same object, keeps the old
// data (1, not 2) and leaves B visible even for DissmissCurrent and PauseCurrent, which would hide
// it if A were new to the stack. Duplicate is left out because it does change something: it adds a
// copy.
TEST_P(AlreadyShownTest, ShowingAPanelOnTheStackAgainChangesNothing) {
    PanelA* a = ShowPanel<PanelA>(ShowType::NotHide, 1);
    PanelB* b = ShowPanel<PanelB>();
    ClearRecords();

    EXPECT_EQ(ShowPanel<PanelA>(GetParam().type, 2), a);

    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_TRUE(b->Object().ActiveSelf());
    EXPECT_EQ(std::any_cast<int>(a->data), 1);
    EXPECT_EQ(menu->ActivingCount(), 2);
    EXPECT_EQ(PopupSounds(h), 0);
    EXPECT_THAT(BannerCalls(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AllButDuplicate, AlreadyShownTest,
                         ::testing::Values(kNotHide, kDissmissCurrent, kPauseCurrent),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelStackTest, ShownPanelIsDrawnAboveTheOtherPanels) {
    PanelA* a = ShowPanel<PanelA>();
    ShowPanel<PanelB>();
    menu->Hide<PanelB>();
    menu->Hide<PanelA>();
    // A was loaded before B, so it would come before B among the children if showing it again did
    // not move it to the end. The last child is drawn on top.
    ShowPanel<PanelA>();
    const auto& siblings = menu->Object().Children();
    EXPECT_EQ(siblings.back(), &a->Object());
}

TEST_F(PanelStackTest, DuplicateMakesASecondCopyThatIsDestroyedWhenHidden) {
    PanelA* a = ShowPanel<PanelA>();
    menu->Show<PanelA>({}, ShowType::Duplicate);
    ASSERT_EQ(menu->ActivingCount(), 2);

    // The copy is the new top: a second PanelA object, not kept among the loaded panels.
    std::vector<PanelA*> copies = h.GetWorld().FindComponents<PanelA>();
    ASSERT_EQ(copies.size(), 2u);
    // The order of the search is not relied on: the copy is whichever of the two is not the
    // original.
    PanelA* copy = copies[0] == a ? copies[1] : copies[0];
    EXPECT_TRUE(copy->duplicated);
    EXPECT_TRUE(menu->Activing(copy));
    EXPECT_EQ(copy->Object().Parent(), &menu->Object());
    EXPECT_EQ(menu->panels.size(), 1u);

    // Hide goes by the class of the top panel, so the first Hide<PanelA> meets the copy and the
    // second one the original. The copy is destroyed, which the handle shows after a step; the
    // original is only deactivated and can be shown again.
    const engine::Weak<PanelA> copyHandle = copy;
    menu->Hide<PanelA>();
    h.Step();
    EXPECT_FALSE(copyHandle);
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 1);
    EXPECT_EQ(menu->panels.size(), 1u);

    // The original is still the loaded panel and hides as usual.
    menu->Hide<PanelA>();
    h.Step();
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_FALSE(a->Object().IsDestroying());
}

// How the panel above a paused copy goes away.
enum class CloseAbove { Hide, Back, HideThenShowAgain };

const char* NameOf(CloseAbove way) {
    switch (way) {
        case CloseAbove::Hide:
            return "Hide";
        case CloseAbove::Back:
            return "Back";
        case CloseAbove::HideThenShowAgain:
            return "HideThenShowAgain";
    }
    return "";
}

void PrintTo(CloseAbove way, std::ostream* out) {
    *out << NameOf(way);
}

class PausedCopyTest : public PanelStackTest, public ::testing::WithParamInterface<CloseAbove> {
  protected:
    // A, its copy on top of it, then B pausing the copy.
    void SetUp() override {
        PanelStackTest::SetUp();
        original = ShowPanel<PanelA>();
        ShowPanel<PanelA>(ShowType::Duplicate);
        // Two PanelA components exist by now, so the one that is not the original is the copy. It
        // is held weakly because the test goes on after its destruction.
        for (PanelA* panel : h.GetWorld().FindComponents<PanelA>())
            if (panel != original) copy = panel;
        ASSERT_TRUE(copy);
        b = ShowPanel<PanelB>(ShowType::PauseCurrent);
    }

    void CloseB() {
        switch (GetParam()) {
            case CloseAbove::Hide:
                menu->Hide<PanelB>();
                break;
            case CloseAbove::Back:
                menu->Back();
                break;
            // Pauses the copy a second time, so its mark as a copy has to survive two rounds of
            // pausing and coming back.
            case CloseAbove::HideThenShowAgain:
                menu->Hide<PanelB>();
                ShowPanel<PanelB>(ShowType::PauseCurrent);
                menu->Hide<PanelB>();
                break;
        }
    }

    PanelA* original = nullptr;
    engine::Weak<PanelA> copy;
    PanelB* b = nullptr;
};

TEST_P(PausedCopyTest, ComesBackAsACopyAndIsDestroyedWhenFinallyHidden) {
    // This step would complete a destruction begun when B paused the copy, which must only be
    // hidden. The count of 3 is the original, the copy and B.
    h.Step();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 3);

    CloseB();
    h.Step();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Object().ActiveSelf());
    EXPECT_TRUE(copy->duplicated);
    EXPECT_EQ(menu->ActivingCount(), 2);

    // The copy is on top again, so it is the one hidden and, being a duplicate, destroyed. Over
    // the whole test the count goes 3, 2, 1, 0.
    menu->Hide<PanelA>();
    h.Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(original->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 1);
    EXPECT_FALSE(log.Contains("[Menu]"));

    menu->Hide<PanelA>();
    EXPECT_FALSE(original->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, PausedCopyTest,
                         ::testing::Values(CloseAbove::Hide, CloseAbove::Back,
                                           CloseAbove::HideThenShowAgain),
                         [](const ::testing::TestParamInfo<CloseAbove>& info) {
                             return std::string(NameOf(info.param));
                         });

TEST_F(PanelStackTest, APanelDestroyedElsewhereLeavesTheStackWorking) {
    PanelA* a = ShowPanel<PanelA>();
    PanelB* b = ShowPanel<PanelB>();
    // Removes B without telling the menu while it is the top of the stack; b must not be used
    // after this. The dead entry no longer counts, so A is the top and Hide<PanelA> is accepted
    // instead of refused.
    h.GetWorld().DestroyImmediate(b->Object());

    EXPECT_EQ(menu->ActivingCount(), 1);
    menu->Hide<PanelA>();
    EXPECT_FALSE(log.Contains("[Menu]"));
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 0);
}

TEST_F(PanelStackTest, HidingThePanelAbovePausedOneShowsItAgainWithoutData) {
    PanelA* a = ShowPanel<PanelA>(ShowType::NotHide, std::string("first"));
    ShowPanel<PanelB>(ShowType::PauseCurrent);
    ClearRecords();

    // A is shown afresh, not merely switched on: it plays a sound and hides the banner again, and
    // the string it was first given is gone from its data.
    menu->Hide<PanelB>();

    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_FALSE(a->data.has_value());
    EXPECT_EQ(menu->ActivingCount(), 1);
    // B's hide, then A's show again.
    EXPECT_EQ(PopupSounds(h), 2);
    EXPECT_THAT(BannerCalls(), ElementsAre("showBanner f88", "hideBanner"));
}

TEST_F(PanelStackTest, HidingAClassThatIsNotOnTopIsRefused) {
    PanelA* a = ShowPanel<PanelA>();
    PanelB* b = ShowPanel<PanelB>();
    ClearRecords();

    // Only the panel on top can be hidden by class. With B on top, the request leaves both panels
    // as they are and logs a message.
    menu->Hide<PanelA>();

    EXPECT_TRUE(log.Contains("[Menu] PanelA is not in current activing!"));
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_TRUE(b->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 2);
    EXPECT_EQ(PopupSounds(h), 0);
}

TEST_F(PanelStackTest, HideOnAnEmptyStackDoesNothing) {
    // Unlike a wrong class, an empty stack draws no log message.
    menu->Hide<PanelA>();
    EXPECT_FALSE(log.Contains("[Menu]"));
    EXPECT_EQ(PopupSounds(h), 0);
}

TEST_F(PanelStackTest, HideAllHidesEveryPanelWithoutShowingAny) {
    PanelA* a = ShowPanel<PanelA>();
    PanelB* b = ShowPanel<PanelB>(ShowType::PauseCurrent);
    PanelC* c = ShowPanel<PanelC>();
    ClearRecords();

    // B has paused A, and C lies over both. Three sounds and three showBanner calls stand for
    // three hides; showing the paused A again on the way would add a fourth sound and a hideBanner
    // call. The fallback of -1 tells a flag written as 0 from one that was never written.
    menu->HideAll();

    EXPECT_EQ(menu->ActivingCount(), 0);
    for (Panel* panel : std::vector<Panel*>{a, b, c}) EXPECT_FALSE(panel->Object().ActiveSelf());
    EXPECT_EQ(PopupSounds(h), 3);
    EXPECT_THAT(BannerCalls(), ElementsAre("showBanner f88", "showBanner f88", "showBanner f88"));
    EXPECT_EQ(engine::Prefs().GetInt("POPUP_IS_SHOW", -1), 0);
}

TEST_F(PanelStackTest, BackClosesTheTopPanelAndShowsTheOneBelow) {
    PanelA* a = ShowPanel<PanelA>();
    PanelB* b = ShowPanel<PanelB>(ShowType::PauseCurrent);

    // Back needs no class: it closes whatever is on top and, like Hide, brings a paused panel
    // back.
    menu->Back();

    EXPECT_FALSE(b->Object().ActiveSelf());
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 1);

    menu->Back();
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 0);

    ClearRecords();
    menu->Back();
    EXPECT_EQ(PopupSounds(h), 0);
    EXPECT_FALSE(log.Contains("[Menu]"));
}

TEST_F(PanelStackTest, BackLeavesAPanelThatRefusesIt) {
    PanelA* a = ShowPanel<PanelA>();
    PanelB* b = ShowPanel<PanelB>();
    b->physicBackEnable = false;

    // B refuses, and Back does not pass on to A below, although A would accept it.
    menu->Back();

    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_TRUE(b->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 2);
}

TEST_F(PanelStackTest, DeviceBackKeyClosesTheTopPanelOncePerPress) {
    PanelA* a = ShowPanel<PanelA>();
    PanelB* b = ShowPanel<PanelB>();

    h.PressBack();
    h.Step();
    EXPECT_FALSE(b->Object().ActiveSelf());
    EXPECT_TRUE(a->Object().ActiveSelf());

    // One press counts once. If a later frame acted on it again, A would close as well.
    h.Step(3);
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_EQ(menu->ActivingCount(), 1);
}

TEST_F(PanelStackTest, MissingTemplateIsLoggedAndShowsNothing) {
    ShowPanel<PanelA>();
    ClearRecords();

    // DissmissCurrent makes the order visible: the template has to be found before the current
    // panel is dismissed, so that a failed lookup leaves A on the stack.
    MissingPanel* missing = ShowPanel<MissingPanel>(ShowType::DissmissCurrent);

    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Contains(
        "[Menu] Can't find prefab at path Resources/Prefabs/UI/Panels/MissingPanel/MissingPanel"));
    EXPECT_EQ(menu->ActivingCount(), 1);
    EXPECT_EQ(PopupSounds(h), 0);
}

TEST_F(PanelStackTest, TemplateWithoutThePanelClassIsLoggedAndShowsNothing) {
    // The template exists but lacks the component. Nothing of it is kept: panels stays empty, and
    // the object made from the template is gone after a step.
    EXPECT_EQ(ShowPanel<HollowPanel>(), nullptr);
    EXPECT_TRUE(log.Contains("[Menu] HollowPanel is not assign"));
    EXPECT_EQ(menu->ActivingCount(), 0);
    EXPECT_THAT(menu->panels, IsEmpty());
    h.Step();
    EXPECT_EQ(h.GetWorld().FindObject("HollowPanel"), nullptr);
}

TEST_F(PanelStackTest, LoadedPanelsAreReused) {
    PanelA* first = ShowPanel<PanelA>();
    menu->Hide<PanelA>();
    EXPECT_EQ(ShowPanel<PanelA>(), first);
    EXPECT_EQ(menu->panels.size(), 1u);
}

TEST_F(PanelStackTest, ShowAndHideWriteThePopupFlagPlayTheSoundAndMoveTheBanner) {
    ShowPanel<PanelA>();
    EXPECT_EQ(engine::Prefs().GetInt("POPUP_IS_SHOW", -1), 1);
    EXPECT_EQ(PopupSounds(h), 1);
    EXPECT_THAT(BannerCalls(), ElementsAre("hideBanner"));

    menu->Hide<PanelA>();
    EXPECT_EQ(engine::Prefs().GetInt("POPUP_IS_SHOW", -1), 0);
    EXPECT_EQ(PopupSounds(h), 2);
    EXPECT_THAT(BannerCalls(), ElementsAre("hideBanner", "showBanner f88"));
}

// Builds its own harness because the fixture loads the scene that has ads. The fake plugin exists
// here too, yet it receives no banner call, since there is no AdsManager to pass one on.
TEST(PanelWithoutAdsTest, WithoutTheAdvertisingBridgePanelsStillShowAndHide) {
    engine::Prefs().OpenInMemory();
    ads_test::FakeAdsPlugin ads;
    engine::testing::Harness h;
    RegisterTestPanels();
    RegisterScenes(h);
    h.LoadScene(kWithoutAds);
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    PopupUI* menu = PopupUI::Instance();
    ASSERT_NE(menu, nullptr);

    PanelA* a = nullptr;
    menu->Show<PanelA>(a, {}, ShowType::NotHide);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Object().ActiveSelf());
    menu->Hide<PanelA>();
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_EQ(engine::Prefs().GetInt("POPUP_IS_SHOW", -1), 0);
    EXPECT_THAT(ads.Calls({"showBanner", "hideBanner"}), IsEmpty());
}

TEST_F(PanelStackTest, AnotherMenuInTheSceneIsRemoved) {
    // The menu that came first stays the instance, and the newcomer is gone after one step.
    PopupUI& second = AddPopupUI(h.GetWorld());
    const engine::Weak<PopupUI> handle = &second;
    h.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(PopupUI::Instance(), menu);
}

TEST(PopupUIInstanceTest, SceneWithoutAMenuGetsAnEmptyOneSizedToTheScreen) {
    engine::testing::Harness h(ScreenOptions(720, 1600));
    RegisterScenes(h);
    h.LoadScene(kEmpty);

    // Instance creates the missing menu on first use and returns the same one afterwards. Its
    // reference resolution comes from the screen, here 720 by 1600.
    PopupUI* menu = PopupUI::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Object().Name(), "PopupUI");
    ASSERT_NE(menu->Object().GetComponent<engine::UiCanvas>(), nullptr);
    auto* scaler = menu->Object().GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution.x, 720);
    EXPECT_EQ(scaler->referenceResolution.y, 1600);
    EXPECT_EQ(PopupUI::Instance(), menu);
}

}  // namespace
