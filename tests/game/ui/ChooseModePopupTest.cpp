/*
 * Opens the mode popup in a small home scene and checks what its buttons save, how it closes and
 * which language its captions use. The game mode is set before the popup opens; a button then
 * stores the difficulty and starts the switch to the gameplay scene. Some tests tap through the
 * simulated touch screen, which needs the popup's opening animation to have finished, while others
 * call the popup's methods directly.
 */
#include "game/ui/ChooseModePopup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/Scenes.h"
#include "game/flow/Transition.h"
#include "game/save/PrefData.h"
#include "game/sound/SoundManagerBuilder.h"
#include "game/ui/PanelTemplates.h"
#include "game/ui/PopupUI.h"
#include "game/ui/PopupUIBuilder.h"

namespace {

constexpr int kHome = static_cast<int>(SceneDefined::Index::Home);
constexpr int kGamePlay = static_cast<int>(SceneDefined::Index::GamePlay);

// The scene switch's hold, the cover's closing and the popup's scale-in fit well inside this.
constexpr int kSettleFrames = 120;

// Builds the cover used during a scene switch. The Transition component sits on the canvas object
// and only the child group is deactivated, so the component itself stays active while the cover is
// hidden.
void BuildCover(engine::World& world) {
    engine::UiCanvas& canvas = engine::CreateCanvas(world, "Transition", 1000);
    engine::UiRect& group = engine::CreateUiObject(canvas.GetRect(), "Group");
    group.Stretch();
    auto* cover = canvas.Object().AddComponent<Transition>();
    cover->group = &group.Object();
    cover->background = group.Object().AddComponent<engine::UiImage>();
    group.Object().SetActive(false);
}

engine::testing::HarnessOptions Device(const std::string& language) {
    engine::testing::HarnessOptions options;
    options.language = language;
    return options;
}

// Fixture with a home scene that holds the objects needed for a scene switch, and a gameplay scene
// that holds only a GameManager. The game state is static, so it is reset on both sides of a test;
// a leftover playing state would make the wait for the game to start succeed at once.
class ChooseModePopupTest : public ::testing::Test {
  protected:
    // The language has to be known when the harness is constructed, which is before SetUp, so it
    // comes in through the constructor.
    explicit ChooseModePopupTest(const std::string& language = "English") : h(Device(language)) {}

    void SetUp() override {
        engine::Prefs().OpenInMemory();
        GameManager::SetState(GameState::None);
        RegisterPanelTemplates();
        h.Scenes().Register({kHome, "Tests/ChooseMode/Home", [](engine::World& world) {
                                 world.CreateObject("Global").AddComponent<Global>();
                                 world.CreateObject("Scenes").AddComponent<Scenes>();
                                 BuildCover(world);
                                 AddSoundManager(world);
                                 AddPopupUI(world);
                             }});
        h.Scenes().Register({kGamePlay, "Tests/ChooseMode/GamePlay", [](engine::World& world) {
                                 world.CreateObject("GameManager").AddComponent<GameManager>();
                             }});
        h.LoadScene(kHome);
        Global::Instance()->SetAppState(AppState::OnHome);
    }
    void TearDown() override {
        GameManager::SetState(GameState::None);
        engine::Prefs().OpenInMemory();
    }

    // As the home screen opens it: the mode first, then the popup dismissing the current panel.
    ChooseModePopup* Open(GameMode mode) {
        Global::Instance()->GameData().SetGameMode(mode);
        ChooseModePopup* popup = nullptr;
        PopupUI::Instance()->Show(popup, {}, ShowType::DissmissCurrent);
        if (popup) popup->Init();
        // Waits for the scale-in to finish, so that button rectangles read afterwards are in their
        // final place.
        h.Step(kSettleFrames);
        return popup;
    }

    // Looks the button up by name under "Body" and touches its centre: a rectangle at x 100 with
    // width 40 is touched at x 120. Finger down and finger up fall in separate frames, so the
    // input code sees a press and then a release.
    void Tap(ChooseModePopup& popup, const std::string& button) {
        engine::SceneObject* body = popup.Object().FindChild("Body");
        ASSERT_NE(body, nullptr);
        engine::SceneObject* target = body->FindChild(button);
        ASSERT_NE(target, nullptr) << button;
        const engine::Rect r = target->GetComponent<engine::UiRect>()->ScreenRect();
        const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        h.TouchDown(centre);
        h.Step();
        h.TouchUp(centre);
        h.Step();
    }

    engine::testing::Harness h;
};

struct ChoiceCase {
    const char* button;
    GameMode mode;
    int levelMode;

    // GoogleTest finds this function by argument-dependent lookup and uses it to print the case by
    // its button name instead of its raw bytes.
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.button; }
};

class ChooseModeChoiceTest : public ChooseModePopupTest,
                             public ::testing::WithParamInterface<ChoiceCase> {};

// The button decides only the stored level, while the game mode set before opening must come
// through the scene switch unchanged. The app state changes with the tap; the gameplay scene and
// the playing state follow within the settle time.
TEST_P(ChooseModeChoiceTest, ChoiceIsSavedAndTheGameStartsInTheChosenMode) {
    const ChoiceCase& c = GetParam();
    ChooseModePopup* popup = Open(c.mode);
    ASSERT_NE(popup, nullptr);

    Tap(*popup, c.button);

    EXPECT_EQ(PrefData::LevelMode(), c.levelMode);
    EXPECT_EQ(Global::Instance()->AppState(), AppState::OnIngame);
    ASSERT_TRUE(h.StepUntil([] { return GameManager::IsPlaying(); }, kSettleFrames));
    EXPECT_NE(h.GetWorld().FindComponent<GameManager>(), nullptr);
    EXPECT_EQ(Global::Instance()->GameData().GameMode(), c.mode);
}

// Both game modes appear in the table, so a popup that forced one of them would fail at least one
// case.
INSTANTIATE_TEST_SUITE_P(Buttons, ChooseModeChoiceTest,
                         ::testing::Values(ChoiceCase{"BtnEasy", GameMode::Endless, 1},
                                           ChoiceCase{"BtnMedium", GameMode::Endless, 2},
                                           ChoiceCase{"BtnHard", GameMode::TimeTrail, 3}),
                         [](const auto& info) { return std::string(info.param.button); });

// Starts from a stored "hard" so that the result cannot be mistaken for a default, and calls the
// button's handler directly.
TEST_F(ChooseModePopupTest, LaterChoiceOverwritesTheSavedOne) {
    PrefData::SetLevelMode(ChooseModePopup::kLevelHard);
    ChooseModePopup* popup = Open(GameMode::Endless);
    ASSERT_NE(popup, nullptr);
    popup->SetLevelEasy();
    EXPECT_EQ(PrefData::LevelMode(), ChooseModePopup::kLevelEasy);
}

// Closing without a choice leaves the app on the home screen and the level at 0, which is none of
// the values 1 to 3 that the buttons store. The panel is still active right after Hide and is gone
// two frames later.
TEST_F(ChooseModePopupTest, CloseButtonHidesThePopupAFrameLater) {
    ChooseModePopup* popup = Open(GameMode::Endless);
    ASSERT_NE(popup, nullptr);
    popup->Hide();
    EXPECT_TRUE(PopupUI::Instance()->Activing(popup));

    h.Step();
    h.Step();
    EXPECT_FALSE(PopupUI::Instance()->Activing(popup));
    EXPECT_FALSE(popup->Object().ActiveSelf());
    EXPECT_EQ(Global::Instance()->AppState(), AppState::OnHome);
    EXPECT_EQ(PrefData::LevelMode(), 0);
}

TEST_F(ChooseModePopupTest, CloseButtonIsTheRoundCross) {
    ChooseModePopup* popup = Open(GameMode::Endless);
    ASSERT_NE(popup, nullptr);
    Tap(*popup, "BtnClose");
    // Tap has already stepped once after the release; this further frame lets the delayed hide
    // complete.
    h.Step();
    EXPECT_FALSE(PopupUI::Instance()->Activing(popup));
}

struct CaptionCase {
    const char* language;
    const char* title;
    const char* easy;
    const char* medium;
    const char* hard;

    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.language; }
};

class ChooseModeCaptionTest : public ChooseModePopupTest,
                              public ::testing::WithParamInterface<CaptionCase> {
  protected:
    // GetParam can be used here because GoogleTest sets the parameter before it constructs the
    // fixture.
    ChooseModeCaptionTest() : ChooseModePopupTest(GetParam().language) {}
};

TEST_P(ChooseModeCaptionTest, CaptionsFollowTheDeviceLanguage) {
    const CaptionCase& c = GetParam();
    ChooseModePopup* popup = Open(GameMode::Endless);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mTxtTile->text, c.title);
    EXPECT_EQ(popup->mTxtEasy->text, c.easy);
    EXPECT_EQ(popup->mTxtMedium->text, c.medium);
    EXPECT_EQ(popup->mTxtHard->text, c.hard);
}

// French stands for a language without captions of its own and must show the English ones;
// Vietnamese has its own set.
INSTANTIATE_TEST_SUITE_P(
    Languages, ChooseModeCaptionTest,
    ::testing::Values(CaptionCase{"English", "CHOOSE MODE", "EASY", "MEDIUM", "HARD"},
                      CaptionCase{"French", "CHOOSE MODE", "EASY", "MEDIUM", "HARD"},
                      CaptionCase{"Vietnamese", "CHỌN CHẾ ĐỘ", "DỄ", "VỪA", "KHÓ"}),
    [](const auto& info) { return std::string(info.param.language); });

}  // namespace
