// The privacy policy at start-up and the rating asked for after a game: what their buttons open
// and what they record.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EndOfPlayTestSupport.h"
#include "TestCaseNames.h"
#include "engine/device/RecordingLauncher.h"
#include "game/flow/ShellTestSupport.h"
#include "game/services/Config.h"
#include "game/services/FakeDeviceHelper.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/PolicyPopup.h"
#include "game/ui/RateUsPopup.h"
#include "game/ui/TutorialPopup.h"

namespace {

using endofplay_test::Showing;
using gameplay_test::GamePlay;

TEST(PolicyPopupTest, TheLinkOpensThePolicyPageAndNothingElse) {
    // The shell begins with the policy not yet accepted, which is what brings the popup up at
    // home.
    shell_test::Shell shell({.policyAccepted = false});
    shell.StartAtHome();
    ASSERT_NE(Showing<PolicyPopup>(), nullptr);
    RecordingLauncher launcher;
    shell.Tap("BtnLink");
    // The recorder keeps the argument list of each launch. Comparing the whole list means that a
    // second launch, or an extra argument, fails as surely as a wrong address.
    EXPECT_EQ(launcher.spawned,
              (std::vector<std::vector<std::string>>{{"xdg-open", Config::LINK_POLICY}}));
    // Reading the policy is not consent: the stored flag stays false and the popup stays open
    // until Accept is pressed.
    EXPECT_FALSE(PrefData::Data::AcceptPolicy());
    EXPECT_NE(Showing<PolicyPopup>(), nullptr);
}

// The flag is both the starting state and the key to the expected outcome: true ends in
// GameMode::None with no tutorial, false in GameMode::Tutorial with its popup showing.
struct AcceptCase {
    std::string name;
    bool tutorialDone;
    std::string Name() const { return name; }
    friend void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }
};

class PolicyAcceptTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(PolicyAcceptTest, AcceptingIsStoredAndClosesThePolicy) {
    const AcceptCase& c = GetParam();
    shell_test::Shell shell({.policyAccepted = false, .tutorialDone = c.tutorialDone});
    shell.StartAtHome();
    ASSERT_NE(Showing<PolicyPopup>(), nullptr);
    shell.Tap("BtnAccept");
    shell.Step();
    EXPECT_TRUE(PrefData::Data::AcceptPolicy());
    EXPECT_EQ(Showing<PolicyPopup>(), nullptr);
    // A player who never finished the tutorial is led into it.
    EXPECT_EQ(Showing<TutorialPopup>() != nullptr, !c.tutorialDone);
    EXPECT_EQ(Global::Instance()->GameData().GameMode(),
              c.tutorialDone ? GameMode::None : GameMode::Tutorial);
}

INSTANTIATE_TEST_SUITE_P(Players, PolicyAcceptTest,
                         ::testing::Values(AcceptCase{"TutorialDone", true},
                                           AcceptCase{"TutorialPending", false}),
                         PrintedCaseName());

// Pointers to members, since no popup exists yet when the cases are built. The test applies them
// to the popup it opens, as in rate->*c.answer.
struct RateCase {
    std::string name;
    engine::Weak<engine::UiButton> RateUsPopup::*answer;  // the first answer
    engine::Weak<engine::UiButton> RateUsPopup::*rate;    // the button that leads to rating
    std::string Name() const { return name; }
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class RateUsTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateUsTest, RatingOpensTheStorePageAndIsNotAskedAgain) {
    const RateCase& c = GetParam();
    GamePlay play;
    device_test::FakeDeviceHelper helper;
    // Cleared first, so the true value read after the taps can only come from this run.
    PrefData::Data::SetRateApp(0);
    RateUsPopup* rate = nullptr;
    PopupUI::Instance()->Show(rate, {}, ShowType::NotHide);
    ASSERT_NE(rate, nullptr);
    play.StepSeconds(0.5);  // popped in
    endofplay_test::Tap(play, (rate->*c.answer).Get());
    endofplay_test::Tap(play, (rate->*c.rate).Get());
    // Both routes must end in the same single device call, even the one that starts with the "no"
    // answer.
    EXPECT_EQ(helper.calls, std::vector<std::string>{"rate"});
    EXPECT_TRUE(PrefData::Data::RateApp());
    play.StepSeconds(0.2);
    EXPECT_EQ(Showing<RateUsPopup>(), nullptr);

    // The third game of the day ends without the question now.
    PrefData::Data::SetCountPlay(2);
    // Two games are already counted, so this one is the third.
    play.GetBoard().ShowDialogGameOver();
    play.StepSeconds(2.2);
    // The game over popup has to be up as well. Otherwise a missing question could just mean that
    // the end of the game had not got that far.
    EXPECT_NE(Showing<GameOverPopup>(), nullptr);
    EXPECT_EQ(Showing<RateUsPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, RateUsTest,
                         ::testing::Values(RateCase{"EnjoysItAndRates", &RateUsPopup::btnYes,
                                                    &RateUsPopup::btnRate},
                                           RateCase{"DoesNotAndLeavesFeedback", &RateUsPopup::btnNo,
                                                    &RateUsPopup::btnOpenUrl}),
                         PrintedCaseName());

}  // namespace
