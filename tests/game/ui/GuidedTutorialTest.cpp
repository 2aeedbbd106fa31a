// The guided first run as a new player goes through it, on the real scenes: the tutorial on the
// home screen, the practice game, the shop where the won character is claimed and equipped, the
// backgrounds, and the home screen again with the tutorial done; and the same run begun again at
// a later start when the program was closed half-way.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PrefsTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/Global.h"
#include "game/flow/ShellTestSupport.h"
#include "game/shooter/PlayerController.h"
#include "game/ui/CharacterPopup.h"
#include "game/ui/ItemShop.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ShopPopup.h"
#include "game/ui/TutorialPopup.h"

namespace {

using shell_test::Shell;

class GuidedTutorialTest : public ::testing::Test {
  protected:
    static shell_test::ShellOptions FirstLaunch(const std::filesystem::path& recordsFolder = {}) {
        shell_test::ShellOptions options;
        options.tutorialDone = false;
        options.recordsFolder = recordsFolder;
        return options;
    }

    static TutorialPopup* Tutorial(Shell& shell) {
        auto* popup = shell.World().FindComponent<TutorialPopup>();
        return popup && PopupUI::Instance()->Activing(popup) ? popup : nullptr;
    }
    static int StepId(Shell& shell) {
        TutorialPopup* popup = Tutorial(shell);
        const TextTutorial* step = popup ? popup->CurrentStep() : nullptr;
        return step ? step->id : -1;
    }
    static GameMode Mode() { return Global::Instance()->GameData().GameMode(); }

    // A straight shot up from the slingshot.
    static void ShootUp(Shell& shell) {
        const engine::Vec2 sling = PlayerController::Instance()->Object().Position();
        engine::Camera* camera = engine::Camera::Main();
        const engine::Vec2 from = camera->WorldToScreen(sling + engine::Vec2{0, 1});
        const engine::Vec2 to = camera->WorldToScreen(sling + engine::Vec2{0, 3});
        shell.Harness().TouchDown(from);
        shell.Step();
        shell.Harness().TouchMove(to);
        shell.Step();
        shell.Harness().TouchUp(to);
        shell.Step();
    }

    static ItemShop* StarterEntry(ShopPopup& shop) {
        for (const engine::Weak<ItemShop>& item : shop.items)
            if (item && item->isTabChar && item->mCharacter->id == CharacterResource::kStarterId)
                return item.Get();
        return nullptr;
    }

    // From the first step at home through the practice game to the shop, until the hand icon
    // points at the starter: its entry.
    static ItemShop* PlayToTheHandIcon(Shell& shell) {
        // Home steps up to the practice game.
        for (int i = 0; i < 3; ++i) shell.Tap("BtnNext");
        EXPECT_TRUE(shell.StepUntilScene(shell_test::kGamePlay));
        if (!shell.Harness().StepUntil([&] { return Tutorial(shell) != nullptr; }, 240))
            return nullptr;
        EXPECT_EQ(Tutorial(shell)->mTouch, 4);
        EXPECT_EQ(engine::Time::TimeScale(), 1) << "the practice game runs under its steps";

        // Its steps, without the Pteranodon's; the last closes by itself.
        shell.Tap("BtnNext");
        EXPECT_EQ(StepId(shell), TutorialPopup::kIdShooter);
        shell.Tap("BtnNext");
        EXPECT_EQ(StepId(shell), TutorialPopup::kIdLoader);
        shell.Tap("BtnNext");
        shell.Step(2);
        EXPECT_EQ(Tutorial(shell), nullptr);

        // One shot breaks the practice board and frees the character egg.
        shell.Step(120);
        ShootUp(shell);
        EXPECT_TRUE(shell.Harness().StepUntil(
            [&] { return shell.World().FindComponent<CharacterPopup>() != nullptr; }, 600));
        const Character& starter = *CharacterResource::Instance().GetCharacter(4);
        EXPECT_TRUE(PrefData::GetUnlockPieceCharacter_tutorial(4, starter.PieceCount() - 1));

        // The piece's announcement ends, and the shop opens at home under the shop tutorial.
        EXPECT_TRUE(shell.StepUntilScene(shell_test::kHome, 900));
        if (!shell.Harness().StepUntil([&] { return Tutorial(shell) != nullptr; }, 240))
            return nullptr;
        auto* shop = shell.World().FindComponent<ShopPopup>();
        if (!shop) return nullptr;
        EXPECT_TRUE(PopupUI::Instance()->Activing(shop));
        EXPECT_EQ(Tutorial(shell)->mTypeShop, TypeTutorial::Character);
        while (Tutorial(shell) && StepId(shell) < TutorialPopup::kIdHandIcon - 1)
            shell.Tap("BtnNext");
        shell.Tap("BtnNext");
        shell.Step(2);
        EXPECT_EQ(Tutorial(shell), nullptr) << "the hand icon step leaves the shop to the player";
        ItemShop* entry = StarterEntry(*shop);
        EXPECT_TRUE(entry && entry->mHandIcon->Object().ActiveSelf());
        return entry;
    }

    // Claim and equip: the tutorial comes back, moves to the backgrounds and ends at home.
    static void ClaimEquipAndFinish(Shell& shell, ItemShop& starter) {
        EXPECT_EQ(starter.mTxtButton->text, "Claim");
        starter.OnButtonClick();
        starter.OnButtonClick();
        ASSERT_NE(Tutorial(shell), nullptr) << "equipping the starter takes the tutorial on";
        EXPECT_EQ(StepId(shell), TutorialPopup::kIdShooter);
        EXPECT_TRUE(PrefData::GetUnlockCharacter(4))
            << "the starter is the player's in normal play";
        shell.Tap("BtnNext");
        auto* shop = shell.World().FindComponent<ShopPopup>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Tutorial(shell)->mTypeShop, TypeTutorial::Background);
        EXPECT_EQ(shop->tabShop(), TabShop::TabBackground);
        shell.Tap("BtnNext");
        shell.Tap("BtnNext");

        // Done: home again, and a later launch does not start it over.
        ASSERT_TRUE(shell.Harness().StepUntil([&] { return Tutorial(shell) == nullptr; }, 240));
        shell.Step(120);
        EXPECT_EQ(shell.ActiveScene(), shell_test::kHome);
        EXPECT_TRUE(PrefData::Data::Tutorial());
        EXPECT_EQ(Mode(), GameMode::None);
    }
};

TEST_F(GuidedTutorialTest, ANewPlayerIsLedFromHomeThroughPracticeAndShopBackHome) {
    Shell shell(FirstLaunch());
    shell.StartAtHome();
    ASSERT_EQ(Mode(), GameMode::Tutorial);
    ASSERT_NE(Tutorial(shell), nullptr) << "the first launch opens the tutorial";
    EXPECT_EQ(Tutorial(shell)->mTouch, 0);
    ItemShop* starter = PlayToTheHandIcon(shell);
    ASSERT_NE(starter, nullptr);
    ClaimEquipAndFinish(shell, *starter);
}

// The program closed in the shop once the starter is equipped: at the next start the guided
// run begins again and can be finished, not stuck on a starter that is equipped already.
TEST_F(GuidedTutorialTest, ARunLeftAfterTheStarterIsEquippedCanBeFinishedAtTheNextStart) {
    const prefs_test::TempFolder dataFolder;
    {
        Shell shell(FirstLaunch(dataFolder.Path()));
        shell.StartAtHome();
        ItemShop* starter = PlayToTheHandIcon(shell);
        ASSERT_NE(starter, nullptr);
        starter->OnButtonClick();
        starter->OnButtonClick();
        ASSERT_EQ(StepId(shell), TutorialPopup::kIdShooter);
        shell.Step();
    }
    Shell shell(FirstLaunch(dataFolder.Path()));
    shell.StartAtHome();
    ASSERT_EQ(Mode(), GameMode::Tutorial);
    ASSERT_NE(Tutorial(shell), nullptr) << "the unfinished tutorial starts again";
    EXPECT_EQ(Tutorial(shell)->mTouch, 0);
    ItemShop* starter = PlayToTheHandIcon(shell);
    ASSERT_NE(starter, nullptr);
    ClaimEquipAndFinish(shell, *starter);
}

TEST_F(GuidedTutorialTest, SkipGivesTheStarterAndEndsTheTutorialForGood) {
    Shell shell(FirstLaunch());
    shell.StartAtHome();
    ASSERT_NE(Tutorial(shell), nullptr);
    shell.Tap("BtnSkip");
    shell.Step(120);
    const Character& starter = *CharacterResource::Instance().GetCharacter(4);
    EXPECT_TRUE(PrefData::GetUnlockCharacter(4));
    EXPECT_TRUE(PrefData::HasClaim(4));
    EXPECT_TRUE(PrefData::GetUnlockPieceCharacter(4, starter.PieceCount() - 1));
    EXPECT_TRUE(PrefData::Data::Tutorial());
    EXPECT_EQ(Mode(), GameMode::None);
    EXPECT_EQ(shell.ActiveScene(), shell_test::kHome);
    EXPECT_EQ(Tutorial(shell), nullptr);
}

}  // namespace
