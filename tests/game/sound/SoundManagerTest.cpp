/*
 * Runs the sound manager inside a real engine harness and checks what the audio system was asked
 * to play. Each test starts from an in-memory preference store and a loaded scene, requests sounds
 * by name, and steps the harness when time matters. Results are read from the play history, the
 * list of clips now playing, the two main players and the manager's own flags. The history is
 * cleared once the scene is up, so a test sees only the plays it caused.
 */
#include "game/sound/SoundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/sound/SoundManagerBuilder.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

constexpr double kFrame = 1.0 / 60;

// Fixture shared by the sound tests. Prefs() is reached globally rather than through the harness,
// so the store is reopened before and after each test. That keeps the expected defaults (home
// music on, in-game music off, general switch off) free of earlier writes.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs().OpenInMemory();
        // Both scenes build a sound manager of their own. Only scene 0 is loaded here; scene 1
        // exists so that ManagerOutlivesSceneLoadsAndASecondOneIsTurnedAway can bring a second
        // manager into the running game.
        for (int index : {0, 1}) {
            h.Scenes().Register({index, "Tests/Sound/Scene" + std::to_string(index),
                                 [](engine::World& world) { AddSoundManager(world); }});
        }
        h.LoadScene(0);
        sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        Audio().ClearPlayHistory();
    }
    void TearDown() override { engine::Prefs().OpenInMemory(); }

    engine::AudioSystem& Audio() { return h.GetEngine().Audio(); }
    // Music() and Effect() go through the manager's current references, so neither can be used
    // after a test has reset those references.
    engine::AudioPlayer& Music() { return sound->backgroundMusic->Player(); }
    engine::AudioPlayer& Effect() { return sound->soundEffect->Player(); }

    // (player, clip) of every play since the last ClearPlayHistory.
    std::vector<std::pair<std::string, std::string>> Plays() {
        std::vector<std::pair<std::string, std::string>> plays;
        for (const auto& record : Audio().PlayHistory())
            plays.emplace_back(record.player, record.clip);
        return plays;
    }

    // Turns seconds into whole frames, rounded to the nearest: 0.25 s is 15 frames and 0.35 s is
    // 21. Without the added 0.5, a quotient just under a whole number would lose a frame in the
    // cast.
    void StepSeconds(double seconds) { h.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    // Recognises extra players by their object name and counts them whether or not they are
    // sounding, so players resting in the pool are included.
    int ExtraEffectPlayers() {
        int count = 0;
        for (SoundPlayer* player : h.GetWorld().FindComponents<SoundPlayer>(true))
            if (player->Name() == "SoundEffectCopy") ++count;
        return count;
    }

    engine::testing::Harness h;
    // Borrowed pointer: the manager lives in the harness's world, and SetUp fills this in after
    // the scene load.
    SoundManager* sound = nullptr;
};

// With nothing stored, home music is on and in-game music is off. Asking for the in-game clip
// still swaps the clip on the music player, which silences the home music even though nothing
// replaces it.
TEST_F(SoundManagerTest, FreshStorePlaysHomeMusicButOnlySetsTheInGameClip) {
    sound->PlayAudioClip("backgroundmusichome");
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_THAT(Plays(), ElementsAre(Pair("BackgroundMusic", "backgroundmusichome")));
    EXPECT_TRUE(Audio().PlayHistory().back().loop);

    sound->PlayAudioClip("backgroundmusicingame");
    EXPECT_EQ(Music().Clip()->Name(), "backgroundmusicingame");
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_THAT(Audio().PlayingClips(), IsEmpty());
}

TEST_F(SoundManagerTest, OnlyTheLastRequestedMusicPlays) {
    // In-game music is off in a fresh store; without this switch the second request would only set
    // the clip and there would be no change of music to observe.
    sound->SetBackgroundMusicInGameEnable(true);
    sound->PlayAudioClip("backgroundmusichome");
    sound->PlayAudioClip("backgroundmusicingame");
    EXPECT_THAT(Audio().PlayingClips(), ElementsAre("backgroundmusicingame"));
    sound->PlayAudioClip("backgroundmusichome");
    EXPECT_THAT(Audio().PlayingClips(), ElementsAre("backgroundmusichome"));
}

// The home switch pauses on the way off but restarts from time 0 on the way on. This differs from
// PauseBackgroundMusic followed by PlayBackgroundMusic, which carries on from the paused position.
TEST_F(SoundManagerTest, HomeMusicSwitchPausesThenRestartsFromTheBeginning) {
    sound->PlayAudioClip("backgroundmusichome");
    StepSeconds(1);
    EXPECT_GT(Music().Time(), 0.9);

    sound->SetBackgroundMusicHomeEnable(false);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_TRUE(sound->backgroundPausing);
    EXPECT_FALSE(SoundManager::BackgroundMusicHomeEnable());

    sound->SetBackgroundMusicHomeEnable(true);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(sound->backgroundPausing);
    EXPECT_EQ(Music().Time(), 0);
}

// The three values written are the ones a fresh store already gives. Had the home setter acted on
// its unchanged value, the music would have started over at 0, so a time above 0.9 and a single
// recorded play show that it returned early.
TEST_F(SoundManagerTest, SettingAMusicFlagToItsValueDoesNothing) {
    sound->PlayAudioClip("backgroundmusichome");
    StepSeconds(1);
    sound->SetBackgroundMusicHomeEnable(true);
    sound->SetBackgroundMusicInGameEnable(false);
    sound->SetBackgroundMusicEnable(false);
    EXPECT_GT(Music().Time(), 0.9);
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundManagerTest, VolumesGateTheirSwitchesAndReachThePlayers) {
    // Both switches are turned on first, so that the false readings below can come only from the
    // zero volume and not from their defaults.
    sound->SetBackgroundMusicInGameEnable(true);
    sound->SetBackgroundMusicEnable(true);
    sound->SetBackgroundVolume(0);
    EXPECT_FALSE(SoundManager::BackgroundMusicHomeEnable());
    EXPECT_FALSE(SoundManager::BackgroundMusicInGameEnable());
    EXPECT_FALSE(SoundManager::BackgroundMusicEnable());
    EXPECT_TRUE(SoundManager::SoundEffectEnable());
    sound->PlayAudioClip("backgroundmusichome");
    EXPECT_FALSE(Music().IsPlaying());

    // Volumes are clamped to the range 0 to 1 before they are stored: 0.25 is kept, 1.5 becomes 1
    // and -2 becomes 0. The player gets the clamped value too.
    const struct {
        float set;
        float stored;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-2, 0}};
    for (const auto& c : cases) {
        sound->SetBackgroundVolume(c.set);
        sound->SetSoundEffectVolume(c.set);
        EXPECT_EQ(SoundManager::BackgroundVolume(), c.stored);
        EXPECT_EQ(SoundManager::SoundEffectVolume(), c.stored);
        EXPECT_EQ(Music().Volume(), c.stored);
        EXPECT_EQ(Effect().Volume(), c.stored);
    }
    // Depends on the order of the table: the last case, -2, has left the effect volume at 0, and
    // that turns the effect switch off.
    EXPECT_FALSE(SoundManager::SoundEffectEnable());
}

// Writes the keys directly, bypassing the manager's setters. The next request must obey them, so
// the manager may not keep its own copy of a switch or volume; the 0.5 reaches the music player as
// part of the play request.
TEST_F(SoundManagerTest, SettingsAreReadFromTheStoreEveryTime) {
    SecurePlayerPrefs::SetBool("SoundEffectEnable", false);
    sound->PlayAudioClip("BuySound");
    EXPECT_THAT(Plays(), IsEmpty());
    SecurePlayerPrefs::SetBool("BackgroundMusicInGameEnable", true);
    SecurePlayerPrefs::SetFloat("BackgroundMusicVolume", 0.5f);
    sound->PlayAudioClip("backgroundmusicingame");
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Volume(), 0.5f);
}

TEST_F(SoundManagerTest, GuardedSoundWaitsForItsOwnEndInRealTime) {
    // With game time stopped, the guard can clear only if it is timed in real time.
    engine::Time::SetTimeScale(0);
    sound->PlayAudioClip("EGGTOUCH");
    // Dropped, because the first request has set isBusyLaser and the clip has not ended yet.
    sound->PlayAudioClip("EGGTOUCH");
    EXPECT_TRUE(sound->isBusyLaser);
    // Other sounds are not held back by it.
    sound->PlayAudioClip("EGG_IS_BROKEN");
    EXPECT_THAT(Plays(),
                ElementsAre(Pair("SoundEffect", "EGGTOUCH"), Pair("SoundEffect", "EGG_IS_BROKEN")));

    // The extra 0.05 s is three frames beyond the clip's length, enough for the guard to be
    // cleared after the sound ends.
    StepSeconds(sound->eggTouch->Length() + 0.05);
    EXPECT_FALSE(sound->isBusyLaser);
    sound->PlayAudioClip("EGGTOUCH");
    EXPECT_EQ(Plays().back(), std::make_pair(std::string("SoundEffect"), std::string("EGGTOUCH")));
    EXPECT_EQ(Plays().size(), 3u);
}

// Each guarded name is paired with a pointer to the flag it must raise. BuySound is started first
// in each round, and both clips must then be heard together, which shows that a guarded sound
// mixes over the running effect instead of replacing it.
TEST_F(SoundManagerTest, GuardedSoundsPlayOverTheEffectAndEachHasItsFlag) {
    const struct {
        const char* name;
        bool SoundManager::*flag;
    } cases[] = {{"EGGTOUCH", &SoundManager::isBusyLaser},
                 {"EGG_IS_BROKEN", &SoundManager::isBusyBroken},
                 {"warning", &SoundManager::isBusyWarning},
                 {"CLOCK", &SoundManager::isBusyClock}};
    for (const auto& c : cases) {
        sound->PlayAudioClip("BuySound");
        sound->PlayAudioClip(c.name);
        EXPECT_TRUE(sound->*c.flag) << c.name;
        EXPECT_THAT(Audio().PlayingClips(), Contains("BuySound")) << c.name;
        EXPECT_THAT(Audio().PlayingClips(), Contains(c.name));
        // Two seconds outlast the guarded clips, so the flag must be down again and the next round
        // starts on a quiet player.
        StepSeconds(2);
        EXPECT_FALSE(sound->*c.flag) << c.name;
    }
}

// The guard may be raised only when a sound really starts. If a refused request raised it, that
// sound could stay blocked after effects are switched back on.
TEST_F(SoundManagerTest, DisabledEffectsAreSilentAndLeaveTheGuardClear) {
    sound->SetSoundEffectEnable(false);
    for (const char* name : {"BuySound", "fail", "EGGTOUCH", "CLOCK"}) sound->PlayAudioClip(name);
    EXPECT_THAT(Plays(), IsEmpty());
    EXPECT_FALSE(sound->isBusyLaser);
    EXPECT_FALSE(sound->isBusyClock);
}

// Several of these are near misses: "buy" is the manager's field while its clip is called
// "BuySound", and "bombsound" lacks the "(Itemboom)" suffix of the accepted name. Names must match
// in full, and an unknown or empty one is ignored.
TEST_F(SoundManagerTest, NamesOutsideTheTableAreSilent) {
    for (const char* name : {"success", "CoinSound", "clickEffect", "buy", "bombsound", ""})
        sound->PlayAudioClip(name);
    EXPECT_THAT(Plays(), IsEmpty());
}

// Each accepted name equals the name of the clip it plays, so one string serves as both request
// and expectation.
TEST_F(SoundManagerTest, EveryNameInTheTablePlaysItsClip) {
    const char* effects[] = {"fail",
                             "start",
                             "bombsound(Itemboom)",
                             "ALL_EGGS_FALL_DOWN",
                             "SOUND_KLB",
                             "SOUND_ADD_SCORE",
                             "BuySound",
                             "SET_CUR_BGR_AND_CHAR",
                             "REVIVAL",
                             "SHOW_POPUP",
                             "MAP_MOVE",
                             "ADD_EGG",
                             "COLLECT_ACHIEVEMENT",
                             "NEW_CHARACTER_PIECE",
                             "SOUND_SHOOT",
                             "SOUND_CHAR_COMBO_1",
                             "SOUND_CHAR_COMBO_2",
                             "SOUND_CHAR_COMBO_3",
                             "SOUND_CHAR_COMBO_5",
                             "SOUND_CHAR_COMBO_7",
                             "EGGTOUCH",
                             "EGG_IS_BROKEN",
                             "warning",
                             "CLOCK"};
    for (const char* name : effects) {
        Audio().ClearPlayHistory();
        sound->PlayAudioClip(name);
        EXPECT_THAT(Plays(), ElementsAre(Pair("SoundEffect", name)));
        // Lets the effect player fall quiet before the next name. A duplicate-type sound requested
        // while it is still busy would go to SoundEffectCopy and fail the check on the player's
        // name.
        StepSeconds(2);
    }
}

// BuySound occupies the main effect player, so "fail" is sent to an extra one.
// SET_CUR_BGR_AND_CHAR then takes over the main player and cuts BuySound, while "fail" goes on
// because the override does not touch extra players.
TEST_F(SoundManagerTest, DuplicatePlaysOnAnExtraPlayerAndOverrideCutsTheEffect) {
    sound->PlayAudioClip("BuySound");
    sound->PlayAudioClip("fail");
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].first, "SoundEffectCopy");
    EXPECT_EQ(plays[1].second, "fail");
    EXPECT_THAT(Audio().PlayingClips(), Contains("BuySound"));

    sound->PlayAudioClip("SET_CUR_BGR_AND_CHAR");
    EXPECT_THAT(Plays().back(), Pair("SoundEffect", "SET_CUR_BGR_AND_CHAR"));
    EXPECT_THAT(Audio().PlayingClips(), Not(Contains("BuySound")));
    EXPECT_THAT(Audio().PlayingClips(), Contains("fail"));
}

// An extra player is used only when the main one is busy, so "start" stays on SoundEffect here.
// PlaySoundType::None then mixes BuySound over it on the same player, leaving both audible and no
// extra player created.
TEST_F(SoundManagerTest, DuplicateOnAQuietEffectPlayerUsesItAndNonePlaysOver) {
    sound->PlayAudioClip("start");
    EXPECT_THAT(Plays(), ElementsAre(Pair("SoundEffect", "start")));
    sound->PlaySoundEffect(sound->buy, PlaySoundType::None);
    EXPECT_THAT(Audio().PlayingClips(), ElementsAre("start", "BuySound"));
    EXPECT_EQ(ExtraEffectPlayers(), 0);
}

// Each round needs two extra players, because BuySound holds the main one while "fail" and
// SOUND_KLB sound. Four rounds without reuse would leave eight; a count of two shows that quiet
// players are taken again.
TEST_F(SoundManagerTest, ExtraPlayersGoBackToThePoolOnceQuiet) {
    for (int round = 0; round < 4; ++round) {
        sound->PlayAudioClip("BuySound");
        sound->PlayAudioClip("fail");
        sound->PlayAudioClip("SOUND_KLB");
        StepSeconds(2.5);
    }
    EXPECT_EQ(ExtraEffectPlayers(), 2);
    EXPECT_THAT(Audio().PlayingClips(), IsEmpty());
}

// The three requests take different routes: the main player, an extra player because the main one
// is busy, and a guarded sound played over the effect. Each route has to apply the volume itself.
TEST_F(SoundManagerTest, EffectVolumeIsAppliedToEveryPlay) {
    sound->SetSoundEffectVolume(0.5f);
    sound->PlayAudioClip("BuySound");
    sound->PlayAudioClip("fail");
    sound->PlayAudioClip("EGGTOUCH");
    ASSERT_EQ(Audio().PlayHistory().size(), 3u);
    for (const auto& record : Audio().PlayHistory()) EXPECT_EQ(record.volume, 0.5f) << record.clip;
}

// First the clips are missing, then the players. A guarded sound without a clip must not raise its
// flag, since no clip end would follow to clear it. Requests and a fading pause must also do
// nothing once the player references are empty.
TEST_F(SoundManagerTest, MissingClipsAndPlayersAreSilent) {
    sound->buy = nullptr;
    sound->eggTouch = nullptr;
    sound->PlayAudioClip("BuySound");
    sound->PlayAudioClip("EGGTOUCH");
    EXPECT_FALSE(sound->isBusyLaser);
    sound->backgroundMusic.Reset();
    sound->soundEffect.Reset();
    sound->PlayAudioClip("backgroundmusichome");
    sound->PlayAudioClip("fail");
    sound->PauseBackgroundMusic(true, 1);
    EXPECT_THAT(Plays(), IsEmpty());
}

// Halfway through a 0.5 s fade to 0.8 a straight rise would stand at 0.4, so the bounds 0.2 and
// 0.6 leave room on both sides. After 0.6 s in total the volume must equal the target exactly, and
// the callback must have run once.
TEST_F(SoundManagerTest, FadeInReachesTheVolumeExactlyThenCallsBack) {
    sound->SetBackgroundVolume(0.8f);
    int calls = 0;
    sound->PlayAudioClip("backgroundmusichome");
    sound->FadeInBackgroundMusic(0.5f, [&] { ++calls; });
    StepSeconds(0.25);
    EXPECT_GT(Music().Volume(), 0.2f);
    EXPECT_LT(Music().Volume(), 0.6f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.35);
    EXPECT_EQ(Music().Volume(), 0.8f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundManagerTest, PauseWithFadeOutPausesWhenSilentAndResumesWhereItWas) {
    // PlayBackgroundMusic further down resumes only while the general switch is on, and a fresh
    // store has it off.
    sound->SetBackgroundMusicEnable(true);
    sound->PlayAudioClip("backgroundmusichome");
    StepSeconds(1);
    sound->PauseBackgroundMusic(true, 0.5f);
    StepSeconds(0.25);
    EXPECT_TRUE(Music().IsPlaying());
    StepSeconds(0.35);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_EQ(Music().Volume(), 0);
    const double pausedAt = Music().Time();

    // Resuming has to restore the volume as well, because the fade left it at 0. No frame is
    // stepped before the checks, so the position can be compared for equality.
    sound->PlayBackgroundMusic(true, false, 1);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Time(), pausedAt);
    EXPECT_EQ(Music().Volume(), 1);
}

// The home switch is on by default, but that is not enough here: with the general switch off,
// PlayBackgroundMusic leaves the player paused and backgroundPausing set.
TEST_F(SoundManagerTest, MusicAfterAnAdvertResumesOnlyWithTheGeneralSwitch) {
    sound->PlayAudioClip("backgroundmusichome");
    sound->PauseBackgroundMusic(false, 1);
    sound->PlayBackgroundMusic(true, false, 1);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_TRUE(sound->backgroundPausing);
}

TEST_F(SoundManagerTest, StopEndsTheMusicWithoutMarkingItPaused) {
    sound->PlayAudioClip("backgroundmusichome");
    sound->StopBackgroundMusic(false, 1);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FALSE(Music().IsPaused());
    EXPECT_FALSE(sound->backgroundPausing);
}

// Covers a player that is null from the start and one destroyed while its fade is running. Both
// end in a warning and neither runs the callback, so callers cannot count on the callback always
// arriving.
TEST_F(SoundManagerTest, FadeOfAPlayerThatIsGoneWarnsAndDoesNotCallBack) {
    engine::testing::LogCapture log;
    int calls = 0;
    sound->FadeInSound(nullptr, 1, 0.5f, [&] { ++calls; });
    EXPECT_TRUE(log.Contains("[SoundManager] Fade Sound Fall! Null audio null"));

    sound->FadeOutBackgroundMusic(0.5f, [&] { ++calls; });
    // One frame gets the fade under way before its player is destroyed. The warning must still
    // name BackgroundMusic, and must appear once rather than on each later frame.
    h.Step();
    h.GetWorld().Destroy(sound->backgroundMusic->Object());
    StepSeconds(0.5);
    EXPECT_EQ(log.Count("[SoundManager] Fade Sound Fall! Null audio BackgroundMusic"), 1);
    EXPECT_EQ(calls, 0);
}

// A loop gets a player of its own under the manager's object and takes the music volume, here 0.6,
// although the clock clip is otherwise played as an effect.
TEST_F(SoundManagerTest, LoopMakesAChildPlayerThatStopLoopRemoves) {
    sound->SetBackgroundVolume(0.6f);
    SoundPlayer* loop = sound->Loop(sound->clock);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->Object().Parent(), &sound->Object());
    EXPECT_TRUE(loop->Player().IsPlaying());
    EXPECT_TRUE(Audio().PlayHistory().back().loop);
    EXPECT_EQ(loop->Player().Volume(), 0.6f);
    EXPECT_EQ(sound->loopAudios.size(), 1u);
    // Longer than the clock clip lasts, so it can still be playing only because it loops.
    StepSeconds(2);
    EXPECT_THAT(Audio().PlayingClips(), ElementsAre("CLOCK"));

    // The weak handle tells when the player object is really gone. StopLoop silences it and drops
    // it from loopAudios at once, but the object is checked only after the next step.
    engine::Weak<SoundPlayer> handle(loop);
    sound->StopLoop(loop);
    EXPECT_THAT(Audio().PlayingClips(), IsEmpty());
    EXPECT_TRUE(sound->loopAudios.empty());
    h.Step();
    EXPECT_FALSE(handle);
}

TEST_F(SoundManagerTest, PausedEffectResumesOnUnPause) {
    sound->PlayAudioClip("fail");
    StepSeconds(0.5);
    sound->PauseEffectMusic();
    EXPECT_TRUE(Effect().IsPaused());
    // An effect left running would have ended within these three seconds. Finding it playing after
    // UnPauseEffectMusic shows that its position stood still during the pause.
    StepSeconds(3);
    sound->UnPauseEffectMusic(true, false);
    EXPECT_TRUE(Effect().IsPlaying());
    EXPECT_THAT(Audio().PlayingClips(), ElementsAre("fail"));
}

TEST_F(SoundManagerTest, ManagerOutlivesSceneLoadsAndASecondOneIsTurnedAway) {
    sound->PlayAudioClip("backgroundmusichome");
    // Scene 1 builds another manager. The first must remain the instance with its music
    // uninterrupted, and after one step the newcomer must be gone from the world.
    h.LoadScene(1);
    h.Step();
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(h.GetWorld().FindComponents<SoundManager>(true).size(), 1u);
    EXPECT_TRUE(Music().IsPlaying());
}

}  // namespace
