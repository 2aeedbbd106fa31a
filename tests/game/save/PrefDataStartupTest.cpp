/*
 * Runs the startup data step on saved records and checks what it grants on a first start, what it
 * leaves alone later, when the daily play counter is reset and which popup it asks for. The popups
 * are callbacks that only count their calls, and the day is a plain number, so neither UI nor a
 * real clock is involved. Running the step again within a test acts as another start of the game
 * on the same records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/collection/AchievementData.h"
#include "game/collection/CharacterResource.h"
#include "game/save/PrefData.h"
#include "game/save/RecordsWithSoundTest.h"
#include "game/save/StartupData.h"
#include "game/sound/SoundManagerBuilder.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

class PrefDataStartupTest : public RecordsWithSoundTest {
  protected:
    void SetUp() override {
        RecordsWithSoundTest::SetUp();
        popups.showPolicy = [this] { ++policyShown; };
        popups.startTutorial = [this] { ++tutorialStarted; };
    }
    void Run() {
        // The day is fetched through the callback at each run, so changing today between two runs
        // makes a new day.
        RunStartupDataStep(popups, [this] { return today; });
    }

    // Dereferenced unchecked, so the character list must contain id 4. FirstBackground likewise
    // needs a list that is not empty.
    static const Character& Starter() { return *CharacterResource::Instance().GetCharacter(4); }
    static int FirstBackground() { return CharacterResource::Instance().mBackGrounds.front().id; }

    StartupPopups popups;
    int policyShown = 0;
    int tutorialStarted = 0;
    int today = 100;
};

TEST_F(PrefDataStartupTest, FirstStartLeavesTheStarterOnePieceShortAndGivesTheFirstBackground) {
    Run();
    const Character& starter = Starter();
    // The index of the piece held back. With 4 pieces, 0 to 2 are given and 3 is missing.
    const int last = starter.PieceCount() - 1;
    // With a single piece the loop below would check nothing and still pass.
    ASSERT_GT(last, 0);
    for (int piece = 0; piece < last; ++piece) {
        EXPECT_TRUE(PrefData::GetUnlockPieceCharacter(4, piece)) << piece;
        EXPECT_TRUE(PrefData::GetUnlockPieceCharacter_tutorial(4, piece)) << piece;
    }
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter(4, last));
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter_tutorial(4, last));
    EXPECT_FALSE(PrefData::GetUnlockCharacter(4));
    EXPECT_FALSE(PrefData::GetUnlockCharacter_tutorial(4));

    const int background = FirstBackground();
    EXPECT_TRUE(PrefData::HasClaimBgr(background));
    EXPECT_TRUE(PrefData::GetUnlockBgr(background));
    EXPECT_TRUE(PrefData::IsCurBgr(background));
    EXPECT_THAT(Sounds(), Contains("BuySound"));
    EXPECT_THAT(Sounds(), Contains("SET_CUR_BGR_AND_CHAR"));
    EXPECT_TRUE(PrefData::Data::FirstOpenGame());
    // Giving pieces does not count as unlocking a character.
    EXPECT_EQ(UnlockCounter(), 0);
}

TEST_F(PrefDataStartupTest, GrantsAreGivenOnce) {
    Run();
    // The player has moved on since: another background in use.
    PrefData::SetCurBgr(FirstBackground() + 1);
    // Takes one granted piece away again, so that a second grant would show.
    PrefData::SetUnlockPieceCharacter(4, 0, 0);
    // Drops the sounds of the first run, leaving only what the second one plays.
    h.GetEngine().Audio().ClearPlayHistory();
    Run();
    EXPECT_TRUE(PrefData::IsCurBgr(FirstBackground() + 1));
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter(4, 0));
    EXPECT_THAT(Sounds(), IsEmpty());
}

TEST_F(PrefDataStartupTest, DailyCounterResetsOnlyOnANewDay) {
    PrefData::Data::SetCountPlay(3);
    Run();
    // With no record the last open day reads -1, which differs from day 100.
    EXPECT_EQ(PrefData::Data::CountPlay(), 0) << "a first start always resets";
    EXPECT_EQ(PrefData::Data::LastOpen(), 100);

    PrefData::Data::SetCountPlay(5);
    Run();
    // Still day 100, so the plays made since the first start are kept.
    EXPECT_EQ(PrefData::Data::CountPlay(), 5);

    today = 101;
    Run();
    EXPECT_EQ(PrefData::Data::CountPlay(), 0);
    EXPECT_EQ(PrefData::Data::LastOpen(), 101);
}

TEST_F(PrefDataStartupTest, PolicyComesBeforeTheTutorial) {
    // Two saved flags, then the expected calls. In {0, 1, 1, 0} the policy is not accepted, so it
    // is shown even though the tutorial is done. With both flags unset the tutorial has to wait.
    const struct {
        int policy, tutorial, policyShown, tutorialStarted;
    } cases[] = {{0, 0, 1, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 0, 0}};
    for (const auto& c : cases) {
        // The counters add up over runs, so each case starts them from zero.
        policyShown = tutorialStarted = 0;
        PrefData::Data::SetAcceptPolicy(c.policy);
        PrefData::Data::SetTutorial(c.tutorial);
        Run();
        EXPECT_EQ(policyShown, c.policyShown) << c.policy << c.tutorial;
        EXPECT_EQ(tutorialStarted, c.tutorialStarted) << c.policy << c.tutorial;
    }
}

TEST_F(PrefDataStartupTest, UnlockAllIsRefreshedAtEveryStart) {
    const auto& characters = CharacterResource::Instance().mCharacters;
    const int count = static_cast<int>(characters.size());
    PrefData::Data::SetUnLockAllChar(1);
    Run();
    for (const Character& character : characters) {
        EXPECT_TRUE(PrefData::GetUnlockCharacter(character.id)) << character.id;
        for (int piece = 0; piece < character.PieceCount(); ++piece)
            EXPECT_TRUE(PrefData::GetUnlockPieceCharacter(character.id, piece)) << character.id;
    }
    EXPECT_EQ(UnlockCounter(), count);
    Run();
    // Each start unlocks every character again, and repeats count too: 10 characters would give 10
    // and then 20. The counter is therefore not the number of characters owned.
    EXPECT_EQ(UnlockCounter(), 2 * count);
}

TEST_F(PrefDataStartupTest, UnlockAllOperationRunsOnceAndOnlyWhenAsked) {
    // Without the request neither the flag nor any character changes.
    UnlockAllCharacters(false);
    EXPECT_FALSE(PrefData::Data::UnLockAllChar());
    EXPECT_FALSE(PrefData::GetUnlockCharacter(1));

    UnlockAllCharacters(true);
    const int count = static_cast<int>(CharacterResource::Instance().mCharacters.size());
    EXPECT_TRUE(PrefData::Data::UnLockAllChar());
    EXPECT_TRUE(PrefData::GetUnlockCharacter(1));
    EXPECT_TRUE(PrefData::GetUnlockPieceCharacter(6, 0));
    EXPECT_EQ(UnlockCounter(), count);

    UnlockAllCharacters(true);
    // The saved flag stops the second call, whereas the startup step repeats the unlocks while
    // that flag is set.
    EXPECT_EQ(UnlockCounter(), count);
}

}  // namespace
