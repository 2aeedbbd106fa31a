// Pause during play but not after a loss, the state it gives back, the replay question over it,
// the settings of the home screen and the switches both offer, and an interstitial that never
// reports its end.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "EndOfPlayTestSupport.h"
#include "TestCaseNames.h"
#include "engine/time/Time.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/GameOverPopupWithAds.h"
#include "game/ui/PausePopup.h"
#include "game/ui/QuestionPopup.h"
#include "game/ui/RevivalPopup.h"
#include "game/ui/SettingPopup.h"

namespace {

using endofplay_test::Showing;
using endofplay_test::Tap;
using gameplay_test::GamePlay;

// Gives every test a game that has run for half a second. The advert tests build on it too, so
// their popups open over live play.
class PauseTest : public ::testing::Test {
  protected:
    PauseTest() { play.StepSeconds(0.5); }

    // The same key opens and closes the pause, so the result is the popup only when this press
    // opened it. A test that closes it takes another step before checking that it is gone.
    PausePopup* PressBack() {
        play.Harness().PressBack();
        play.Step();
        return Showing<PausePopup>();
    }

    GamePlay play;
};

TEST_F(PauseTest, TheBackKeyPausesAndResumes) {
    PausePopup* pause = PressBack();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(GameManager::IsState(GameState::Pausing));
    PressBack();
    EXPECT_TRUE(GameManager::IsPlaying());
    play.Step();
    EXPECT_EQ(Showing<PausePopup>(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PauseTest, ThePauseButtonDoesNothingInTheTutorial) {
    Global::Instance()->GameData().SetGameMode(GameMode::Tutorial);
    // The mode is switched by hand and the controller called directly, so this covers the
    // controller's own refusal, without the button or the back key.
    GamePlayController::Instance()->ShowPauseUI();
    play.Step();
    EXPECT_EQ(Showing<PausePopup>(), nullptr);
    EXPECT_TRUE(GameManager::IsPlaying());
}

// The ways a game is lost before its result screen comes up.
struct LossCase {
    std::string name;
    // Becomes a stored revive count of 0 or 1 in the fixture: with 0 the offer appears, with 1 the
    // loss goes straight to Over.
    bool revivalOffered;  // first loss: the offer comes and is declined; else a second loss
    std::string Name() const { return name; }
    friend void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }
};

class PauseAfterLossTest : public ::testing::TestWithParam<LossCase> {
  protected:
    PauseAfterLossTest() {
        // Both records start from zero so that the checks at the end are exact: 420 must become
        // the high score and the play count must be 1.
        PrefData::SetHighScore(0);
        PrefData::Data::SetCountPlay(0);
        PrefData::SetReviveCount(GetParam().revivalOffered ? 0 : 1);
        play.StepSeconds(1);
        // Set only after the second of play, directly on the board, so the score to be recorded is
        // known without shooting anything.
        play.GetBoard().mScore = 420;
    }

    // Presses the real button, found by its name in the scene, so the tap goes through the
    // interface and not straight to ShowPauseUI.
    void TapPause() {
        engine::SceneObject* button = engine::Engine::Current().GetWorld().FindObject("BtnPause");
        ASSERT_NE(button, nullptr);
        Tap(play, button->GetComponent<engine::UiButton>());
    }

    GamePlay play;
};

TEST_P(PauseAfterLossTest, ThePauseWaitsForTheResultAndTheGameIsRecorded) {
    endofplay_test::PushPastTheLine(play.GetBoard());
    // After this wait the first case has its offer showing, while the second must already be in
    // the Over state.
    play.StepSeconds(2.2);
    if (GetParam().revivalOffered) {
        RevivalPopup* offer = Showing<RevivalPopup>();
        ASSERT_NE(offer, nullptr);
        // Asking for a pause while the offer is up must not replace it: the same popup object has
        // to be showing a step later.
        GamePlayController::Instance()->ShowPauseUI();
        play.Step();
        EXPECT_EQ(Showing<RevivalPopup>(), offer);
        offer->OnCloseClick();
        play.Step();
    }
    // Both cases meet here, in the gap where the game is over but no result screen is up yet. This
    // is the moment when a pause could get in the way of the result.
    ASSERT_TRUE(GameManager::IsState(GameState::Over));
    TapPause();
    EXPECT_EQ(Showing<PausePopup>(), nullptr);
    EXPECT_TRUE(GameManager::IsState(GameState::Over));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Either result popup will do, since the test is about the result arriving and not about which
    // of the two is chosen.
    ASSERT_TRUE(play.Harness().StepUntil(
        [] { return Showing<GameOverPopup>() || Showing<GameOverPopupWithAds>(); }, 300));
    EXPECT_EQ(PrefData::HighScore(), 420);
    // Exactly one play: 0 would mean the loss went unrecorded, 2 that it was recorded twice.
    EXPECT_EQ(PrefData::Data::CountPlay(), 1);
}

INSTANTIATE_TEST_SUITE_P(Losses, PauseAfterLossTest,
                         ::testing::Values(LossCase{"RevivalDeclined", true},
                                           LossCase{"SecondLoss", false}),
                         PrintedCaseName());

// However the pause came up, closing it gives back the state it found.
struct FoundStateCase {
    std::string name;
    GameState found;
    bool askedReplay;  // the replay question was opened and answered no first
    std::string Name() const { return name; }
    friend void PrintTo(const FoundStateCase& c, std::ostream* os) { *os << c.name; }
};

class PauseFoundStateTest : public ::testing::TestWithParam<FoundStateCase> {
  protected:
    GamePlay play;
};

// The pause is opened through PopupUI after the state is set by hand, which reaches states such as
// Over where the pause button does nothing.
TEST_P(PauseFoundStateTest, ResumingGivesBackTheStateFound) {
    const FoundStateCase& c = GetParam();
    play.StepSeconds(0.5);
    GameManager::SetState(c.found);
    PausePopup* pause = nullptr;
    // Show fills in the pointer, which is null until then; its type selects the popup.
    PopupUI::Instance()->Show(pause, {}, ShowType::DissmissCurrent);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(GameManager::IsState(GameState::Pausing));
    // The question hides the pause and No shows it again, at a time when the state is already
    // Pausing. The popup must not take that for the state it found: with Over, closing has to end
    // in Over, not Pausing.
    if (c.askedReplay) {
        pause->Replay();
        play.Step();
        ASSERT_NE(Showing<QuestionPopup>(), nullptr);
        Showing<QuestionPopup>()->OnButtonNo();
        play.Step();
        ASSERT_EQ(Showing<PausePopup>(), pause);
    }
    pause->Hide();
    play.Step(2);
    EXPECT_EQ(Showing<PausePopup>(), nullptr);
    EXPECT_EQ(GameManager::State(), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    States, PauseFoundStateTest,
    ::testing::Values(FoundStateCase{"Playing", GameState::Playing, false},
                      FoundStateCase{"PlayingAfterTheQuestion", GameState::Playing, true},
                      FoundStateCase{"Over", GameState::Over, false},
                      FoundStateCase{"OverAfterTheQuestion", GameState::Over, true},
                      FoundStateCase{"RevivalOffer", GameState::None, false}),
    PrintedCaseName());

TEST_F(PauseTest, AnsweringNoBringsThePauseBackWithTimeStillStopped) {
    PausePopup* pause = PressBack();
    ASSERT_NE(pause, nullptr);
    pause->Replay();
    play.Step();
    QuestionPopup* question = Showing<QuestionPopup>();
    ASSERT_NE(question, nullptr);
    // Hidden but not destroyed, so the pointer stays good and can be compared once the question is
    // answered.
    EXPECT_FALSE(pause->Object().ActiveInHierarchy());
    question->OnButtonNo();
    play.Step();
    EXPECT_EQ(Showing<PausePopup>(), pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(GameManager::IsState(GameState::Pausing));
}

TEST_F(PauseTest, AnsweringYesClosesEveryPopupAndStartsAgain) {
    PausePopup* pause = PressBack();
    ASSERT_NE(pause, nullptr);
    pause->Replay();
    play.Step();
    // The weak reference empties when the old board is destroyed. Board::Instance() alone would
    // not do, as it is already set before the restart; both together show that a new board has
    // taken over.
    const engine::Weak<Board> old = &play.GetBoard();
    Showing<QuestionPopup>()->OnButtonYes();
    ASSERT_TRUE(play.Harness().StepUntil(
        [&] { return !old && Board::Instance() && GameManager::IsPlaying(); }, 600));
    EXPECT_EQ(PopupUI::Instance()->ActivingCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// The interstitial is on screen but never says it was dismissed: the popups stay usable.
class UnansweredAdvertTest : public PauseTest {
  protected:
    UnansweredAdvertTest() {
        plugin.fullReady = {0, 1};
        AdsManager::Instance()->mPreTimeAds = 0;  // long before the interval
    }
    // As a member of the derived class it is built after the game has started and destroyed before
    // the game is torn down.
    ads_test::FakeAdsPlugin plugin;
};

// A button of the pause popup, or of the replay question over it, that asks for an
// interstitial before it acts.
struct UnansweredCase {
    std::string name;
    bool question;  // the replay question's yes, else the pause popup's resume
    std::string Name() const { return name; }
    friend void PrintTo(const UnansweredCase& c, std::ostream* os) { *os << c.name; }
};

class UnansweredAdvertButtonTest : public UnansweredAdvertTest,
                                   public ::testing::WithParamInterface<UnansweredCase> {
  protected:
    // Opens the popup of the case and returns a press of its button.
    std::function<void()> OpenButton() {
        // Each early return gives an empty function, which the test's ASSERT_TRUE(press) catches
        // before anything is called.
        PausePopup* pause = PressBack();
        if (!pause) return {};
        // The popup's pointer is captured, so both presses go to the same popup and not to
        // whichever is showing by then.
        if (!GetParam().question) return [pause] { pause->Hide(); };
        pause->Replay();
        play.Step();
        QuestionPopup* question = Showing<QuestionPopup>();
        if (!question) return {};
        return [question] { question->OnButtonYes(); };
    }
    Panel* Shown() {
        if (GetParam().question) return Showing<QuestionPopup>();
        return Showing<PausePopup>();
    }
};

// The first press only requests the interstitial and leaves the popup up. With no dismissal
// reported, the second press must do the button's work itself: resume the game, or restart it.
TEST_P(UnansweredAdvertButtonTest, ASecondPressActs) {
    const std::function<void()> press = OpenButton();
    ASSERT_TRUE(press);
    Panel* popup = Shown();
    press();
    play.Step(3);
    EXPECT_EQ(Shown(), popup);
    // Shows that the first press really did ask for an advert, and only once; otherwise the popup
    // staying open would prove nothing.
    EXPECT_EQ(plugin.Calls({"showFullWithType"}).size(), 1u);
    const engine::Weak<Board> old = &play.GetBoard();
    press();
    play.Step(2);
    if (GetParam().question) {
        ASSERT_TRUE(play.Harness().StepUntil([&] { return !old && Board::Instance(); }, 600));
    } else {
        // Resuming keeps the board being played, whereas the replay case above waits for it to be
        // replaced.
        EXPECT_EQ(Board::Instance(), old.Get());
        EXPECT_EQ(engine::Time::TimeScale(), 1);
    }
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(GameManager::IsPlaying());
    // Its dismissal arriving late changes nothing more.
    const Board* now = Board::Instance();
    AdsManager::Instance()->javaOnShowFull("7-0");
    play.Step(2);
    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_EQ(PopupUI::Instance()->ActivingCount(), 0);
    // A late dismissal that ran the button's action again would show up here as yet another board
    // after ReplayYes.
    EXPECT_EQ(Board::Instance(), now);
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnansweredAdvertButtonTest,
                         ::testing::Values(UnansweredCase{"PauseResume", false},
                                           UnansweredCase{"ReplayYes", true}),
                         PrintedCaseName());

// The ordinary course, for contrast: a single press, then the reported dismissal closes the popup
// and play goes on.
TEST_F(UnansweredAdvertTest, TheDismissalResumes) {
    PausePopup* pause = PressBack();
    ASSERT_NE(pause, nullptr);
    pause->Hide();
    play.Step();
    AdsManager::Instance()->javaOnShowFull("7-0");
    play.Step(3);
    EXPECT_EQ(Showing<PausePopup>(), nullptr);
    EXPECT_TRUE(GameManager::IsPlaying());
}

struct SwitchCase {
    std::string name;
    bool inPause;  // else the settings of the home screen
    // A pointer to a member of the shared base panel, so one test body can drive the pause popup
    // and the settings alike.
    void (SoundSwitchPanel::*turnOff)();
    // All three start switched on, so each case has exactly one false here: the setting its switch
    // turns off.
    bool effects, gameMusic, homeMusic;  // settings after the switch
    std::string Name() const { return name; }
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class SoundSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SoundSwitchTest, EachPopupSwitchesItsOwnMusicAndBothTheEffects) {
    const SwitchCase& c = GetParam();
    GamePlay play;
    SoundManager& sound = *SoundManager::Instance();
    // Every setting is switched on first, so any that is off afterwards was turned off by the
    // switch under test.
    sound.SetSoundEffectEnable(true);
    sound.SetBackgroundMusicInGameEnable(true);
    sound.SetBackgroundMusicHomeEnable(true);
    SoundSwitchPanel* panel = nullptr;
    if (c.inPause) {
        PausePopup* pause = nullptr;
        PopupUI::Instance()->Show(pause, {}, ShowType::DissmissCurrent);
        panel = pause;
    } else {
        SettingPopup* settings = nullptr;
        PopupUI::Instance()->Show(settings, {}, ShowType::DissmissCurrent);
        panel = settings;
    }
    ASSERT_NE(panel, nullptr);
    (panel->*c.turnOff)();
    EXPECT_EQ(SoundManager::SoundEffectEnable(), c.effects);
    EXPECT_EQ(SoundManager::BackgroundMusicInGameEnable(), c.gameMusic);
    EXPECT_EQ(SoundManager::BackgroundMusicHomeEnable(), c.homeMusic);
    // The shown half of each switch follows.
    EXPECT_EQ(panel->buttonMusicEffectOn->Object().ActiveSelf(), c.effects);
    EXPECT_EQ(panel->buttonMusicEffectOff->Object().ActiveSelf(), !c.effects);
    // There is one music switch per popup but two music settings. For SettingsMusic this reads
    // homeMusic, false, so the Off half must show although the game music is still on.
    const bool music = c.inPause ? c.gameMusic : c.homeMusic;
    EXPECT_EQ(panel->buttonMusicBgrOn->Object().ActiveSelf(), music);
    EXPECT_EQ(panel->buttonMusicBgrOff->Object().ActiveSelf(), !music);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SoundSwitchTest,
    ::testing::Values(
        SwitchCase{"PauseEffects", true, &SoundSwitchPanel::TurnOffMusicEffect, false, true, true},
        SwitchCase{"PauseMusic", true, &SoundSwitchPanel::TurnOffMusicBgr, true, false, true},
        SwitchCase{"SettingsEffects", false, &SoundSwitchPanel::TurnOffMusicEffect, false, true,
                   true},
        SwitchCase{"SettingsMusic", false, &SoundSwitchPanel::TurnOffMusicBgr, true, true, false}),
    PrintedCaseName());

TEST(SettingPopupTest, TheBackKeyClosesItAndGameTimeRunsAgain) {
    GamePlay play;
    SettingPopup* settings = nullptr;
    PopupUI::Instance()->Show(settings, {}, ShowType::DissmissCurrent);
    ASSERT_NE(settings, nullptr);
    // The settings stop game time just as the pause does, so closing them has to set it running
    // again.
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    play.Harness().PressBack();
    play.Step();
    EXPECT_EQ(Showing<SettingPopup>(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
