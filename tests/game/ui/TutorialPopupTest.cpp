// The tutorial popup on its own: which buttons and pictures each kind of step shows, and steps
// or tutorials the data lacks.
#include "game/ui/TutorialPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "PopupTestScene.h"
#include "TestCaseNames.h"
#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "game/collection/TextInGame.h"
#include "game/flow/Global.h"
#include "game/ui/PanelTemplates.h"

namespace {

class TutorialPopupTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;
    TutorialPopup* popup = nullptr;

    void SetUp() override {
        engine::Prefs().OpenInMemory();
        RegisterPanelTemplates();
        popup_test::RegisterScenes(h);
        h.LoadScene(popup_test::kWithoutAds);
    }
    // The item steps stop the game's clock and the tests change the mode. Both are global, so they
    // are put back even when a test fails halfway.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        Global::Instance()->GameData().SetGameMode(GameMode::None);
        engine::Prefs().OpenInMemory();
    }

    // Sets the mode before opening, as the popup behaves differently in the tutorial and in a
    // normal game. Start only tells whether it worked, so the popup itself is looked up in the
    // world.
    void Start(GameMode mode, int tutorial, int step) {
        Global::Instance()->GameData().SetGameMode(mode);
        ASSERT_TRUE(TutorialPopup::Start(tutorial, step, ShowType::DissmissCurrent));
        popup = h.GetWorld().FindComponent<TutorialPopup>();
        ASSERT_NE(popup, nullptr);
    }
    // A missing part counts as hidden, and so does one whose parent is inactive, even if its own
    // flag is on.
    static bool Shown(const engine::Component* part) {
        return part && part->Object().ActiveInHierarchy();
    }
    bool Open() const { return PopupUI::Instance()->Activing(popup); }
};

// In each case exactly one of the two flags is true: a step is either guided with Next and Skip or
// dismissed with Close.
struct ButtonCase {
    const char* name;
    GameMode mode;
    int tutorial;
    int step;
    bool guides;  // Next and Skip
    bool closes;
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialButtonsTest : public TutorialPopupTest,
                            public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TutorialButtonsTest, TheStepKindDecidesBetweenGuidingAndClosing) {
    const ButtonCase& c = GetParam();
    Start(c.mode, c.tutorial, c.step);
    EXPECT_EQ(Shown(popup->btnNext.Get()), c.guides);
    EXPECT_EQ(Shown(popup->btnSkip.Get()), c.guides);
    EXPECT_EQ(Shown(popup->btnClose.Get()), c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialButtonsTest,
    ::testing::Values(ButtonCase{"GuidedAtHome", GameMode::Tutorial, 0, 0, true, false},
                      ButtonCase{"Pteranodon", GameMode::Endless, 0, 7, false, true},
                      ButtonCase{"Item", GameMode::Endless, 5, 2, false, true},
                      ButtonCase{"ShopCharacters", GameMode::Tutorial, 3, 0, true, false},
                      ButtonCase{"ShopBackgrounds", GameMode::Tutorial, 4, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The step order is not the picture order: step 0 shows picture 3 and step 3 shows picture 0,
// while 1 and 2 happen to match.
struct ItemCase {
    int step;
    size_t picture;  // in `items`: sight, multiplier, push, bomb
    GameMode mode;
};

// The mode is part of the name because step 2 runs in both modes; the step alone would give two
// cases the same name.
void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << (c.mode == GameMode::TimeTrail ? "TimeTrail" : "Endless") << "Step" << c.step;
}

class TutorialItemTest : public TutorialPopupTest,
                         public ::testing::WithParamInterface<ItemCase> {};

TEST_P(TutorialItemTest, ShowsOnlyThePictureOfTheLoadedItem) {
    const ItemCase& c = GetParam();
    Start(c.mode, TutorialResource::kItems, c.step);
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game waits under the explanation";
    EXPECT_TRUE(Shown(popup->mItem.Get()));
    // Compares every picture with the expected index, so the wrong ones must be hidden as well as
    // the right one shown.
    for (size_t k = 0; k < popup->items.size(); ++k)
        EXPECT_EQ(Shown(popup->items[k].Get()), k == c.picture) << k;
    const TextTutorial& step = TutorialResource::Instance()
                                   .Get(TutorialResource::kItems)
                                   ->text[static_cast<size_t>(c.step)];
    EXPECT_EQ(popup->mTextTalk->text, step.content_EN);

    // The popup has to finish closing although it stopped the clock itself, and closing must set
    // the clock going again.
    popup->Hide();
    h.Step(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Items, TutorialItemTest,
                         ::testing::Values(ItemCase{0, 3, GameMode::Endless},
                                           ItemCase{1, 1, GameMode::Endless},
                                           ItemCase{2, 2, GameMode::Endless},
                                           ItemCase{3, 0, GameMode::Endless},
                                           ItemCase{2, 2, GameMode::TimeTrail}),
                         PrintedCaseName());

TEST_F(TutorialPopupTest, TheGuidedRunLeavesOutThePteranodonAndEndsByItself) {
    // Starts one step ahead of the Pteranodon's, which is step 7, so that a single press of Next
    // has to jump over it.
    Start(GameMode::Tutorial, TutorialResource::kGuided, 6);
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "the practice game runs under the guided steps";
    EXPECT_TRUE(Shown(popup->dataAssetChar2.Get()));
    EXPECT_FALSE(Shown(popup->dataAssetChar1.Get()));
    EXPECT_EQ(popup->mTextDetail->text, TextInGame::txtContentChar2_EN);
    popup->OnButtonNext();
    // Checked before any frame runs: the jump happens in the press itself, while the closing
    // follows within the next two frames.
    EXPECT_EQ(popup->mTouch, TutorialPopup::kStepAfterPteranodon);
    h.Step(2);
    EXPECT_FALSE(Open()) << "the last step closes the popup";
}

TEST_F(TutorialPopupTest, AStepTheDataLacksClosesThePopupAndSaysSo) {
    // The capture has to exist before the popup starts, because the message is expected as soon as
    // Start returns.
    engine::testing::LogCapture log;
    // Start still finds a popup here. A missing step does not prevent it from opening; it closes
    // in the frames that follow.
    Start(GameMode::Tutorial, TutorialResource::kGuided, 40);
    EXPECT_TRUE(log.Contains("[TutorialPopup] The tutorial has no step 40; it closes"));
    h.Step(2);
    EXPECT_FALSE(Open());
    // Closing on missing data must not leave the game stopped.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(TutorialPopupTest, ATutorialTheDataLacksClosesThePopupAndSaysSo) {
    engine::testing::LogCapture log;
    // Here the whole tutorial is missing, not just a step, and the game is in normal play. The
    // outcome must be the same: a message, a closed popup and a running clock.
    Start(GameMode::Endless, 17, 0);
    EXPECT_TRUE(log.Contains("[TutorialPopup] No such tutorial"));
    h.Step(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(TutorialPopupTest, CaptionsAndStepsFollowTheDeviceLanguage) {
    // The device settings are shared by all tests, so the language is saved here and put back at
    // the end. It is changed before the popup starts, since the captions are read without running
    // another frame.
    const std::string saved = engine::Device().language;
    engine::Device().language = "Vietnamese";
    Start(GameMode::Tutorial, TutorialResource::kGuided, 0);
    EXPECT_EQ(popup->txtButtonNext->text, "Tiếp tục");
    EXPECT_EQ(popup->txtButtonSkip->text, "Nhấn để bỏ qua");
    EXPECT_EQ(popup->mTextTalk->text,
              TutorialResource::Instance().Get(TutorialResource::kGuided)->text[0].content);
    // The right string is not enough: the font must also have every accented letter, or the text
    // could not be drawn in full.
    EXPECT_TRUE(popup->mTextTalk->HasAllGlyphs());
    engine::Device().language = saved;
}

}  // namespace
