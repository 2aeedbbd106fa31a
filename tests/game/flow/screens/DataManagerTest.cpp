/*
 * Checks the start-up step run on entering the home scene: which popup it opens, what it leaves in
 * the saved records, and what a second manager or a return to home does to it. Each test runs a
 * whole shell, sets its options before StartAtHome, and reads the results back from the singletons
 * and PrefData that the game code shares. The later tests follow a setting sent by the plug-in,
 * both at home and before any manager exists, and the banner call.
 */
#include "game/flow/screens/DataManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/collection/CharacterResource.h"
#include "game/flow/Global.h"
#include "game/flow/ShellTestSupport.h"
#include "game/services/AdsManager.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/ui/PolicyPopup.h"
#include "game/ui/PopupUI.h"
#include "game/ui/TutorialPopup.h"

namespace {

// A popup that was created but is not active on the panel stack counts as not shown, and so does
// one that was never created.
bool PolicyShown(shell_test::Shell& shell) {
    auto* policy = shell.World().FindComponent<PolicyPopup>();
    return policy && PopupUI::Instance()->Activing(policy);
}

// The first two fields are the saved state going in; the last two are the popups expected to come
// out.
struct StartupCase {
    bool policyAccepted;
    bool tutorialDone;
    bool asksPolicy;
    bool asksTutorial;

    std::string Name() const {
        return std::string(policyAccepted ? "PolicyAccepted" : "PolicyPending") +
               (tutorialDone ? "_TutorialDone" : "_TutorialPending");
    }
    friend void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.Name(); }
};

class DataManagerStartupTest : public ::testing::TestWithParam<StartupCase> {};

// The start-up step opens the policy, or the first tutorial once the policy is accepted.
TEST_P(DataManagerStartupTest, HomeAsksForThePolicyOrTheFirstTutorial) {
    const StartupCase& c = GetParam();
    shell_test::ShellOptions options;
    options.policyAccepted = c.policyAccepted;
    options.tutorialDone = c.tutorialDone;
    shell_test::Shell shell(options);
    shell.StartAtHome();
    EXPECT_EQ(PolicyShown(shell), c.asksPolicy);
    auto* tutorial = shell.World().FindComponent<TutorialPopup>();
    EXPECT_EQ(tutorial != nullptr && PopupUI::Instance()->Activing(tutorial), c.asksTutorial);
    // The mode turns to Tutorial together with the popup. While the policy is pending it stays
    // None, even if the tutorial is still to be done.
    EXPECT_EQ(Global::Instance()->GameData().GameMode(),
              c.asksTutorial ? GameMode::Tutorial : GameMode::None);
    // These records are expected in all four cases, whichever popup opens.
    EXPECT_TRUE(PrefData::Data::FirstOpenGame());
    EXPECT_TRUE(PrefData::GetUnlockPieceCharacter(4, 0));
}

// The policy goes first: with both pending, the tutorial is not offered. With both settled,
// nothing opens.
INSTANTIATE_TEST_SUITE_P(Records, DataManagerStartupTest,
                         ::testing::Values(StartupCase{false, false, true, false},
                                           StartupCase{false, true, true, false},
                                           StartupCase{true, false, false, true},
                                           StartupCase{true, true, false, false}),
                         [](const auto& info) { return info.param.Name(); });

TEST(DataManagerTest, ASecondManagerRunsTheStepAndGoes) {
    shell_test::Shell shell;
    shell.StartAtHome();
    DataManager* first = DataManager::Instance();
    ASSERT_NE(first, nullptr);
    // A count other than zero lets the new-day reset show.
    PrefData::Data::SetCountPlay(5);
    PrefData::Data::SetLastOpen(0);  // never a day of the year: a new day
    shell.World().CreateObject("DataManager").AddComponent<DataManager>();
    // No frame has passed yet, so the second manager ran the step while it was being added. Its
    // removal is checked after the next Step.
    EXPECT_EQ(PrefData::Data::CountPlay(), 0);
    shell.Step();
    EXPECT_EQ(shell.World().FindComponents<DataManager>().size(), 1u);
    EXPECT_EQ(DataManager::Instance(), first);
}

TEST(DataManagerTest, TheManagerOutlivesHomeAndAReturnToHomeRunsTheStepAgain) {
    shell_test::ShellOptions options;
    // A pending policy gives the step a visible result, which shows whether it ran again after the
    // return.
    options.policyAccepted = false;
    shell_test::Shell shell(options);
    shell.StartAtHome();
    DataManager* first = DataManager::Instance();
    ASSERT_TRUE(PolicyShown(shell));
    Global::Instance()->GoHomeScene(nullptr, false);
    // The scene change takes time, so the checks wait 60 frames.
    shell.Step(60);
    EXPECT_EQ(DataManager::Instance(), first);
    // The home scene is new, and so are its panel stack and the policy shown on it.
    EXPECT_TRUE(PolicyShown(shell));
}

TEST(DataManagerTest, SettingFromThePlugInUnlocksEveryCharacterOnce) {
    shell_test::Shell shell;
    shell.StartAtHome();
    AdsManager::Instance()->javaOnSetting("1");
    shell.Step();
    EXPECT_TRUE(PrefData::Data::UnLockAllChar());
    for (const Character& character : CharacterResource::Instance().mCharacters)
        EXPECT_TRUE(PrefData::GetUnlockCharacter(character.id)) << character.id;
}

TEST(DataManagerTest, SettingSentDuringTheSplashIsNotLost) {
    shell_test::Shell shell;
    shell.Harness().LoadScene(shell_test::kLogo);
    // With no manager yet, the setting can be recorded but not applied to the characters; that has
    // to happen once home is reached.
    ASSERT_EQ(DataManager::Instance(), nullptr);
    AdsManager::Instance()->javaOnSetting("1");
    shell.Step();
    EXPECT_TRUE(PrefData::Data::UnLockAllChar());

    ASSERT_TRUE(shell.StepUntilScene(shell_test::kHome));
    // One more frame after the scene arrives lets the pending unlock be carried out.
    shell.Step();
    for (const Character& character : CharacterResource::Instance().mCharacters)
        EXPECT_TRUE(PrefData::GetUnlockCharacter(character.id)) << character.id;
}

TEST(DataManagerTest, ShowsTheBannerBelowTheNotchOnce) {
    // Declared before the shell, so the fake is in place when the shell starts and is destroyed
    // after it.
    ads_test::FakeAdsPlugin plugin;
    shell_test::ShellOptions options;
    options.screen = shell_test::Notched();
    shell_test::Shell shell(options);
    shell.StartAtHome();
    shell.Step(10);
    // Comparing the whole list fails on a second call as well as on a different position.
    EXPECT_EQ(plugin.Calls({"showBanner"}), std::vector<std::string>{"showBanner f132"});
}

}  // namespace
