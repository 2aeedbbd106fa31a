/*
 * AudioSystem is tested here on the headless back end with files made for the purpose: loading,
 * sharing and refusing clips, and listing what several players sound. A failed load has one shape
 * throughout, a null clip and one warning, and that null can be passed on to a player as it is.
 */
#include "engine/audio/AudioSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioPlayer.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(AudioSystemTest, LoadsAClipNamedAfterItsFileOnce) {
    // 5512 frames at the default 22050 per second last about 0.24998 s, hence the tolerance on the
    // length.
    const auto file = audiotest::WriteTempFile(
        "Pling(x).wav", audiotest::WavBytes(audiotest::WavSpec().Frames(5512)));
    auto system = AudioSystem::CreateHeadless();
    const auto clip = system->LoadClip(file);
    ASSERT_TRUE(clip);
    // The name is the file name without its extension; the parentheses stay.
    EXPECT_EQ(clip->Name(), "Pling(x)");
    EXPECT_NEAR(clip->Length(), 0.25, 1e-4);
    // Loading the file again gives the same clip object, not a second copy.
    EXPECT_EQ(system->LoadClip(file), clip);
}

// A sound path that names a pipe, a folder or a huge file must neither stall the load nor fill
// memory.
TEST(AudioSystemTest, OnlyRegularFilesOfASoundsSizeAreLoaded) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "folder.wav";
    std::filesystem::create_directories(folder);
    const auto pipe = std::filesystem::path(::testing::TempDir()) / "pipe.wav";
    // mkfifo fails if the path exists, as it would after an earlier run in the same folder.
    std::filesystem::remove(pipe);
    // Opening a pipe for reading blocks until someone writes to it, so the loader has to look at
    // the file type before it opens the file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string huge = audiotest::WavBytes(audiotest::WavSpec().Frames(5512));
    // The header stays valid and zeros pad the file to 17 MiB, so its size is the one reason to
    // refuse it.
    huge.resize(17 << 20);
    const auto oversized = audiotest::WriteTempFile("huge.wav", huge);
    auto system = AudioSystem::CreateHeadless();
    audiotest::LogCapture log;

    EXPECT_FALSE(system->LoadClip(folder));
    EXPECT_FALSE(system->LoadClip(pipe));
    EXPECT_FALSE(system->LoadClip(oversized));
    EXPECT_EQ(log.warnings.size(), 3u);
}

TEST(AudioSystemTest, UnreadableClipIsLoggedAndPlaysNothing) {
    // The RIFF and WAVE marks are in place but no usable chunk follows, so the fault shows up only
    // when the content is read.
    const auto corrupt = audiotest::WriteTempFile("corrupt.wav", "RIFF....WAVEjunk");
    auto system = AudioSystem::CreateHeadless();
    audiotest::LogCapture log;

    const auto missing = system->LoadClip("/no/such/dir/Missing.wav");
    const auto broken = system->LoadClip(corrupt);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(broken);
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_THAT(log.warnings[0], HasSubstr("[AudioSystem]"));
    // The warning carries the path as it was asked for, which is what finds a misspelt sound name.
    EXPECT_THAT(log.warnings[0], HasSubstr("/no/such/dir/Missing.wav"));
    EXPECT_THAT(log.warnings[1], HasSubstr("corrupt.wav"));

    AudioPlayer player(*system, "effects");
    // Both failed loads go to a player, through SetClip and through PlayOneShot, and neither may
    // start a sound or enter the history.
    player.SetClip(missing);
    player.Play();
    player.PlayOneShot(broken);
    system->Update(0.1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(system->PlayHistory(), IsEmpty());
}

TEST(AudioSystemTest, PlayingClipsListsEveryPlayerSound) {
    auto system = AudioSystem::CreateHeadless();
    const auto tune = std::make_shared<AudioClip>("tune", 10.0);
    const auto pop = std::make_shared<AudioClip>("pop", 0.2);
    AudioPlayer music(*system, "music");
    AudioPlayer effects(*system, "effects");
    music.SetClip(tune);
    music.Play();
    effects.PlayOneShot(pop);
    effects.PlayOneShot(pop);
    // ElementsAre also fixes the order, the music before the effects, and a clip sounding twice is
    // listed twice.
    EXPECT_THAT(system->PlayingClips(), ElementsAre("tune", "pop", "pop"));
    // Pausing one player takes its sounds off the list and leaves the other player's alone.
    music.Pause();
    EXPECT_THAT(system->PlayingClips(), ElementsAre("pop", "pop"));
}

}  // namespace
}  // namespace engine
