/*
 * Checks the saved records behind PrefData: their defaults, the key each is stored under, how
 * flags are read, and which writes play a sound or count towards an achievement. Values go in
 * through the typed setters and are read back through the matching getters, by raw key through
 * SecurePlayerPrefs, or from the sound history. The keys are the save format, so renaming one
 * would cut players off from what they have already stored. The last test runs in a scene without
 * a sound manager to show that the records do not depend on it.
 */
#include "game/save/PrefData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/Harness.h"
#include "game/collection/AchievementData.h"
#include "game/save/RecordsWithSoundTest.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/sound/SoundManagerBuilder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PrefDataTest = RecordsWithSoundTest;

TEST_F(PrefDataTest, EmptyStoreGivesTheDefaults) {
    EXPECT_EQ(PrefData::GetCurCharacter2(), 4);
    EXPECT_TRUE(PrefData::IsCurCharacter2(4));
    // Without a record the getter falls back to 1 while the comparison below matches 0. The
    // current background behaves the same way, so one cannot be worked out from the other until a
    // value is saved.
    EXPECT_EQ(PrefData::GetCurCharacter2_tutorial(), 1);
    EXPECT_FALSE(PrefData::IsCurCharacter2_tutorial(1));
    EXPECT_TRUE(PrefData::IsCurCharacter2_tutorial(0));
    EXPECT_EQ(PrefData::GetCurBGr(), 1);
    EXPECT_FALSE(PrefData::IsCurBgr(1));
    EXPECT_TRUE(PrefData::IsCurBgr(0));
    // -1 lies outside ordinary day numbers, so a first start looks like a new day.
    EXPECT_EQ(PrefData::Data::LastOpen(), -1);
    EXPECT_EQ(PrefData::Data::CountPlay(), 0);
    EXPECT_EQ(PrefData::HighScore(), 0);
    EXPECT_EQ(PrefData::LevelMode(), 0);
    EXPECT_FALSE(PrefData::Data::FirstOpenGame());
    EXPECT_FALSE(PrefData::GetUnlockCharacter(4));
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter(4, 0));
    // Reading a default must not create a record, so after all these reads the store is still
    // empty.
    EXPECT_TRUE(engine::Prefs().Keys().empty());
}

TEST_F(PrefDataTest, EveryRecordIsWrittenUnderItsKey) {
    // Each row holds a key, a write of 1 and the matching read. The tutorial suffix does not have
    // a fixed place: the character key has it before the id, the piece and claim keys at the very
    // end.
    const struct {
        const char* key;
        std::function<void()> set;
        std::function<bool()> get;
    } cases[] = {
        {"ID_Char3", [] { PrefData::SetUnlockCharacter(3, 1); },
         [] { return PrefData::GetUnlockCharacter(3); }},
        {"ID_CharTUTORIAL_KEY_DATA3", [] { PrefData::SetUnlockCharacter_tutorial(3, 1); },
         [] { return PrefData::GetUnlockCharacter_tutorial(3); }},
        {"ID_Char3ID_PIECE_CHAR0", [] { PrefData::SetUnlockPieceCharacter(3, 0, 1); },
         [] { return PrefData::GetUnlockPieceCharacter(3, 0); }},
        {"ID_Char3ID_PIECE_CHAR0TUTORIAL_KEY_DATA",
         [] { PrefData::SetUnlockPieceCharacter_tutorial(3, 0, 1); },
         [] { return PrefData::GetUnlockPieceCharacter_tutorial(3, 0); }},
        {"HasClaimID_Char3", [] { PrefData::SetHasClaim(3, 1); },
         [] { return PrefData::HasClaim(3); }},
        {"HasClaimID_Char3TUTORIAL_KEY_DATA", [] { PrefData::SetHasClaim_tutorial(3, 1); },
         [] { return PrefData::HasClaim_tutorial(3); }},
        {"ID_BACKGROUND12", [] { PrefData::SetUnlockBgr(12, 1); },
         [] { return PrefData::GetUnlockBgr(12); }},
        {"HasClaimID_BACKGROUND12", [] { PrefData::SetHasClaimBgr(12, 1); },
         [] { return PrefData::HasClaimBgr(12); }},
        {"ID_CUR_CHARACTER_2", [] { PrefData::SetCurCharacter2(1); },
         [] { return PrefData::IsCurCharacter2(1); }},
        {"ID_CUR_CHARACTER_2TUTORIAL_KEY_DATA", [] { PrefData::SetCurCharacter2_tutorial(1); },
         [] { return PrefData::IsCurCharacter2_tutorial(1); }},
        {"ID_CUR_BGR_1", [] { PrefData::SetCurBgr(1); }, [] { return PrefData::IsCurBgr(1); }},
        {"HIGH_SCORE", [] { PrefData::SetHighScore(1); },
         [] { return PrefData::HighScore() == 1; }},
        {"HIGH_SCORE_TIME", [] { PrefData::SetHighScoreTime(1); },
         [] { return PrefData::HighScoreTime() == 1; }},
        {"REVIVAL", [] { PrefData::SetReviveCount(1); },
         [] { return PrefData::ReviveCount() == 1; }},
        {"LEVEL_MODE", [] { PrefData::SetLevelMode(1); },
         [] { return PrefData::LevelMode() == 1; }},
        {"TUTORIAL_ITEM_BOOM", [] { PrefData::SetTutorialItemBoom(1); },
         [] { return PrefData::TutorialItemBoom(); }},
        {"TUTORIAL_ITEM_PUSH", [] { PrefData::SetTutorialItemPush(1); },
         [] { return PrefData::TutorialItemPush(); }},
        {"TUTORIAL_ITEM_SIGHT", [] { PrefData::SetTutorialItemSight(1); },
         [] { return PrefData::TutorialItemSight(); }},
        {"TUTORIAL_ITEM_SCOREMUL", [] { PrefData::SetTutorialItemScoreMul(1); },
         [] { return PrefData::TutorialItemScoreMul(); }},
        {"TUTORIAL_DRAGON_FLY", [] { PrefData::SetTutorialDragonFly(1); },
         [] { return PrefData::TutorialDragonFly(); }},
        {"POLICY", [] { PrefData::Data::SetAcceptPolicy(1); },
         [] { return PrefData::Data::AcceptPolicy(); }},
        {"RATE_APP", [] { PrefData::Data::SetRateApp(1); },
         [] { return PrefData::Data::RateApp(); }},
        {"LAST_OPEN", [] { PrefData::Data::SetLastOpen(1); },
         [] { return PrefData::Data::LastOpen() == 1; }},
        {"COUNT_PLAY", [] { PrefData::Data::SetCountPlay(1); },
         [] { return PrefData::Data::CountPlay() == 1; }},
        {"TUTORIAL", [] { PrefData::Data::SetTutorial(1); },
         [] { return PrefData::Data::Tutorial(); }},
        {"FIRST_OPEN_GAME", [] { PrefData::Data::SetFirstOpenGame(1); },
         [] { return PrefData::Data::FirstOpenGame(); }},
        {"UNLOCK_ALL_CHAR", [] { PrefData::Data::SetUnLockAllChar(1); },
         [] { return PrefData::Data::UnLockAllChar(); }},
    };
    for (const auto& c : cases) {
        // A fresh store for each row, so a value found under the key can only come from that row's
        // setter.
        engine::Prefs().OpenInMemory();
        c.set();
        // The fallback of -1 tells a missing key from a stored 0. The raw read catches a setter
        // and getter that agree with each other on a wrong key.
        EXPECT_EQ(SecurePlayerPrefs::GetInt(c.key, -1), 1) << c.key;
        EXPECT_TRUE(c.get()) << c.key;
    }
}

TEST_F(PrefDataTest, FlagsReadTrueOnlyForOne) {
    // A flag is true only when the stored number is exactly 1. The 2 here is kept and GetInt
    // returns it, yet the flag reads false, and so does the -1 below.
    PrefData::SetOwen("ACHIEVEMENT_X4", 2);
    PrefData::SetUnlockPieceCharacter(2, 1, 2);
    PrefData::Data::SetAcceptPolicy(-1);
    EXPECT_FALSE(PrefData::GetOwen("ACHIEVEMENT_X4"));
    EXPECT_EQ(PrefData::GetInt("ACHIEVEMENT_X4"), 2);
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter(2, 1));
    EXPECT_FALSE(PrefData::Data::AcceptPolicy());
}

TEST_F(PrefDataTest, UnlockingACharacterSoundsAndCountsTowardsAchievementFour) {
    // Writing 0 stores the value but neither plays a sound nor counts.
    PrefData::SetUnlockCharacter(2, 0);
    // The fallback of -1 proves that the 0 was really written.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("ID_Char2", -1), 0);
    EXPECT_THAT(Sounds(), IsEmpty());
    EXPECT_EQ(UnlockCounter(), 0);

    PrefData::SetUnlockCharacter(2, 1);
    // Unlocking a character that is already unlocked sounds and counts again. A caller that wants
    // it to count once has to check first.
    PrefData::SetUnlockCharacter(2, 1);
    EXPECT_EQ(UnlockCounter(), 2);
    EXPECT_THAT(Sounds(), ElementsAre("BuySound", "BuySound"));
}

TEST_F(PrefDataTest, TutorialUnlockAndBackgroundUnlockOnlySound) {
    PrefData::SetUnlockCharacter_tutorial(4, 1);
    PrefData::SetUnlockBgr(2, 1);
    PrefData::SetUnlockBgr(3, 0);
    PrefData::SetUnlockCharacter_tutorial(5, 0);
    // Two of the four writes are heard, the ones that store 1.
    EXPECT_THAT(Sounds(), ElementsAre("BuySound", "BuySound"));
    // Unlocks in the tutorial and of backgrounds stay out of the character achievement.
    EXPECT_EQ(UnlockCounter(), 0);
}

TEST_F(PrefDataTest, EquippingSounds) {
    PrefData::SetCurCharacter2(2);
    PrefData::SetCurCharacter2_tutorial(4);
    PrefData::SetCurBgr(3);
    // Three separate records share one sound, and it plays once for each write.
    EXPECT_THAT(Sounds(), ElementsAre("SET_CUR_BGR_AND_CHAR", "SET_CUR_BGR_AND_CHAR",
                                      "SET_CUR_BGR_AND_CHAR"));
    EXPECT_EQ(PrefData::GetCurCharacter2(), 2);
    EXPECT_EQ(PrefData::GetCurCharacter2_tutorial(), 4);
    EXPECT_EQ(PrefData::GetCurBGr(), 3);
}

// A plain test without the fixture, so that no sound manager is set up for it.
TEST(PrefDataWithoutSoundTest, RecordsAreWrittenAndNothingIsHeard) {
    engine::testing::Harness h;
    engine::Prefs().OpenInMemory();
    // The scene builder adds nothing, which leaves the world without a sound manager.
    h.Scenes().Register({0, "Tests/Save/Silent", [](engine::World&) {}});
    h.LoadScene(0);
    // Has to exist before the writes below, or their message would not be captured.
    engine::testing::LogCapture log;
    PrefData::SetUnlockCharacter(3, 1);
    PrefData::SetCurBgr(2);
    EXPECT_TRUE(PrefData::GetUnlockCharacter(3));
    EXPECT_EQ(PrefData::GetCurBGr(), 2);
    // The achievement counter goes up even though the unlock sound cannot be played.
    EXPECT_EQ(PrefData::GetInt(AchievementData::Instance().GetAchievement(4)->PrefKey), 1);
    // The missing manager is reported in the log and the write still goes through.
    EXPECT_TRUE(log.Contains("[Singleton] Class SoundManager must be added to scene before run!"));
    EXPECT_THAT(h.GetEngine().Audio().PlayHistory(), IsEmpty());
    // The store is global, so it is emptied again for the tests that follow.
    engine::Prefs().OpenInMemory();
}

}  // namespace
