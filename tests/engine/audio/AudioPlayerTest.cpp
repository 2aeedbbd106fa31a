/*
 * An AudioPlayer is driven here on a headless AudioSystem, where time passes only through Update,
 * so positions and endings can be checked without waiting or a sound card. Results are read from
 * three places: the player's own state, the system's list of sounding clips, and its history of
 * plays. One player can hold a main clip and several one-shots at once, and much of the checking
 * is about which of them a call affects.
 */
#include "engine/audio/AudioPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class AudioPlayerTest : public ::testing::Test {
  protected:
    // Declared ahead of the player, which holds on to the system: members are destroyed in
    // reverse, so the player goes first.
    std::unique_ptr<AudioSystem> system = AudioSystem::CreateHeadless();
    // A clip needs no samples here, just a name and a length in seconds.
    std::shared_ptr<const AudioClip> beep = std::make_shared<AudioClip>("beep", 1.0);
    std::shared_ptr<const AudioClip> tune = std::make_shared<AudioClip>("tune", 4.0);
    AudioPlayer player{*system, "effects"};
};

TEST_F(AudioPlayerTest, OneShotClipEndsOnceItsLengthHasPassed) {
    player.SetClip(beep);
    player.Play();
    system->Update(0.6);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Time(), 0.6);
    EXPECT_THAT(system->PlayingClips(), ElementsAre("beep"));

    // 0.6 + 0.4 reaches the length of 1.0 exactly, so a clip ends at its length and not first
    // beyond it. The position then returns to 0.
    system->Update(0.4);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Time(), 0);
    EXPECT_THAT(system->PlayingClips(), IsEmpty());
}

TEST_F(AudioPlayerTest, LoopingClipNeverEndsAndItsTimeWraps) {
    player.SetClip(beep);
    player.SetLoop(true);
    player.Play();
    // 51 steps of 0.25 make 12.75 seconds: twelve full rounds of the one-second clip and 0.75 into
    // the next.
    for (int frame = 0; frame < 51; ++frame) system->Update(0.25);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.75, 1e-9);
}

TEST_F(AudioPlayerTest, PauseFreezesThePositionUntilUnPause) {
    player.SetClip(beep);
    player.Play();
    system->Update(0.3);
    player.Pause();
    // Five seconds would end the clip several times over; while paused they do not count.
    system->Update(5.0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsPaused());
    EXPECT_DOUBLE_EQ(player.Time(), 0.3);
    // A paused clip is not listed as playing, although the player keeps its position.
    EXPECT_THAT(system->PlayingClips(), IsEmpty());

    player.UnPause();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    // Position 0.3 + 0.6 = 0.9 is still inside the clip; the next 0.2 takes it to 1.1 and ends it.
    system->Update(0.6);
    EXPECT_TRUE(player.IsPlaying());
    system->Update(0.2);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, PlayStartsFromTheBeginningEvenWhenPaused) {
    player.SetClip(tune);
    player.Play();
    system->Update(1.5);
    // Play on a running clip restarts it. It does not resume or add a second copy, as the single
    // "tune" at the end shows.
    player.Play();
    EXPECT_DOUBLE_EQ(player.Time(), 0);
    system->Update(1.0);
    player.Pause();
    // Play also lifts the pause, and starts at 0 where UnPause would go on from 1.0.
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    EXPECT_DOUBLE_EQ(player.Time(), 0);
    EXPECT_THAT(system->PlayingClips(), ElementsAre("tune"));
}

TEST_F(AudioPlayerTest, OneShotsPlayOverTheClipAndStopEndsThemAll) {
    player.SetClip(tune);
    player.SetLoop(true);
    player.Play();
    // The same clip twice gives two separate sounds; one-shots do not replace each other or the
    // main clip.
    player.PlayOneShot(beep);
    player.PlayOneShot(beep);
    EXPECT_THAT(system->PlayingClips(), UnorderedElementsAre("tune", "beep", "beep"));

    // Both beeps last 1.0 and end here, while the tune is just a quarter through its 4.0.
    system->Update(1.0);
    EXPECT_THAT(system->PlayingClips(), ElementsAre("tune"));
    EXPECT_DOUBLE_EQ(player.Time(), 1.0);

    player.PlayOneShot(beep);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(system->PlayingClips(), IsEmpty());
}

// No main clip is set, yet IsPlaying counts the one-shot. Its clock stops with the pause: 0.5 +
// 0.4 leaves it sounding, the last 0.1 completes its second, and the two seconds in between are
// ignored.
TEST_F(AudioPlayerTest, OneShotAloneCountsAsPlayingAndPausesWithThePlayer) {
    player.PlayOneShot(beep);
    EXPECT_TRUE(player.IsPlaying());
    system->Update(0.5);
    player.Pause();
    system->Update(2.0);
    player.UnPause();
    system->Update(0.4);
    EXPECT_TRUE(player.IsPlaying());
    system->Update(0.1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, ChangingTheClipSilencesTheOldOneButKeepsOneShots) {
    player.SetClip(tune);
    player.Play();
    player.PlayOneShot(beep);
    // Setting the clip that is already set leaves it sounding.
    player.SetClip(tune);
    EXPECT_THAT(system->PlayingClips(), UnorderedElementsAre("tune", "beep"));

    // Another clip silences the old one but does not start by itself; that takes a new Play.
    player.SetClip(std::make_shared<AudioClip>("other tune", 3.0));
    EXPECT_THAT(system->PlayingClips(), ElementsAre("beep"));
    EXPECT_EQ(player.Clip()->Name(), "other tune");
}

TEST_F(AudioPlayerTest, VolumeIsClampedAndScalesOneShots) {
    struct Case {
        float set;
        float kept;
    };
    // NaN needs care of its own: it compares false with both bounds, so a plain clamp would let it
    // through to the mixer.
    const Case cases[] = {
        {0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        player.SetVolume(c.set);
        EXPECT_EQ(player.Volume(), c.kept) << "set " << c.set;
    }

    player.SetVolume(0.8f);
    player.SetClip(tune);
    player.SetLoop(true);
    player.Play();
    // The one-shot's own scale multiplies the player's volume: 0.8 * 0.5 = 0.4.
    player.PlayOneShot(beep, 0.5f);
    ASSERT_EQ(system->PlayHistory().size(), 2u);
    EXPECT_FLOAT_EQ(system->PlayHistory()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(system->PlayHistory()[1].volume, 0.4f);
}

TEST_F(AudioPlayerTest, HistoryRecordsEveryPlayWithPlayerClipVolumeAndLoop) {
    // A second player on the same system: both write into one history, in the order of their
    // plays.
    AudioPlayer music(*system, "music");
    music.SetClip(tune);
    music.SetLoop(true);
    music.SetVolume(0.3f);
    music.Play();
    player.PlayOneShot(beep);

    const auto& history = system->PlayHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].player, "music");
    EXPECT_EQ(history[0].clip, "tune");
    EXPECT_FLOAT_EQ(history[0].volume, 0.3f);
    EXPECT_TRUE(history[0].loop);
    EXPECT_EQ(history[1].player, "effects");
    EXPECT_EQ(history[1].clip, "beep");
    EXPECT_FALSE(history[1].loop);

    system->ClearPlayHistory();
    EXPECT_THAT(system->PlayHistory(), IsEmpty());
}

TEST_F(AudioPlayerTest, HistoryKeepsOnlyTheLatestPlays) {
    // Ten plays too many push out "clip 0" to "clip 9", which leaves "clip 10" at the front. The
    // numbered names show which end was dropped.
    const auto extra = AudioSystem::kHistoryLimit + 10;
    for (std::size_t i = 0; i < extra; ++i) {
        player.PlayOneShot(std::make_shared<AudioClip>("clip " + std::to_string(i), 0.1));
    }
    ASSERT_EQ(system->PlayHistory().size(), AudioSystem::kHistoryLimit);
    EXPECT_EQ(system->PlayHistory().front().clip, "clip 10");
    EXPECT_EQ(system->PlayHistory().back().clip, "clip " + std::to_string(extra - 1));
}

TEST_F(AudioPlayerTest, ClockIgnoresStepsThatAreNotForward) {
    player.SetClip(beep);
    player.Play();
    system->Update(0.5);
    // A negative step must not rewind, and NaN must not poison the position, since any sum with it
    // stays NaN.
    system->Update(-3.0);
    system->Update(std::nan(""));
    EXPECT_DOUBLE_EQ(player.Time(), 0.5);
}

// The clip loops, so it could not have ended by itself; the player's destructor has to take it off
// the system. The Update afterwards runs with the player already gone.
TEST_F(AudioPlayerTest, DestroyedPlayerLeavesNothingBehind) {
    {
        AudioPlayer extra(*system, "extra");
        extra.SetClip(tune);
        extra.SetLoop(true);
        extra.Play();
        EXPECT_THAT(system->PlayingClips(), ElementsAre("tune"));
    }
    system->Update(0.1);
    EXPECT_THAT(system->PlayingClips(), IsEmpty());
}

// A null clip is a valid argument, as a failed load hands one over; it starts nothing and leaves
// no entry in the history.
TEST_F(AudioPlayerTest, PlayWithoutAClipDoesNothing) {
    player.Play();
    player.PlayOneShot(nullptr);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(system->PlayHistory(), IsEmpty());
}

}  // namespace
}  // namespace engine
