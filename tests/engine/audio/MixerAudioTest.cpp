#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavInfo.h"
#include "engine/device/Device.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

std::filesystem::path SoundFile(const std::string& name) {
    return std::filesystem::path(Device().assetPath) / "sounds" / (name + ".wav");
}

// Opens the real SDL_mixer back end on the dummy driver, which needs no sound card.
class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        system = AudioSystem::CreateMixer();
        ASSERT_EQ(system->Backend(), AudioBackend::Mixer);
    }

    std::unique_ptr<AudioSystem> system;
};

TEST_F(MixerAudioTest, ClipLengthMatchesItsFile) {
    const auto file = SoundFile("SOUND_SHOOT");
    const auto clip = system->LoadClip(file);
    ASSERT_TRUE(clip);
    std::string error;
    const auto info = ReadWavInfo(audiotest::FileBytes(file), error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(clip->Length(), info->Length(), 0.001);
}

// A clip in another format than the mix would be converted on loading, and held several times
// its size (at 44.1 kHz stereo the sounds took eight times their files).
TEST_F(MixerAudioTest, MixesInTheFormatOfTheSoundFiles) {
    std::string error;
    const auto info = ReadWavInfo(audiotest::FileBytes(SoundFile("backgroundmusichome")), error);
    ASSERT_TRUE(info) << error;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, info->sampleRate);
    EXPECT_EQ(channels, info->channels);
    EXPECT_EQ(SDL_AUDIO_BITSIZE(format), info->bitsPerSample);
    EXPECT_TRUE(SDL_AUDIO_ISSIGNED(format) && !SDL_AUDIO_ISFLOAT(format));
}

TEST_F(MixerAudioTest, PlayersDriveMixerChannels) {
    const auto pop = system->LoadClip(SoundFile("EGG_IS_BROKEN"));
    const auto music = system->LoadClip(SoundFile("backgroundmusichome"));
    ASSERT_TRUE(pop && music);
    AudioPlayer musicPlayer(*system, "music");
    AudioPlayer effects(*system, "effects");
    musicPlayer.SetClip(music);
    musicPlayer.SetLoop(true);
    musicPlayer.SetVolume(0.5f);
    musicPlayer.Play();
    // More sounds than the mixer's first channels, so it has to grow.
    for (int i = 0; i < 20; ++i) effects.PlayOneShot(pop, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 21);

    musicPlayer.Pause();
    EXPECT_FALSE(musicPlayer.IsPlaying());
    musicPlayer.UnPause();
    musicPlayer.SetVolume(0.2f);
    effects.Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    system->Update(pop->Length() + 0.05);
    EXPECT_TRUE(musicPlayer.IsPlaying());

    musicPlayer.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, StoppedSoundsFreeTheirChannels) {
    const auto pop = system->LoadClip(SoundFile("EGG_IS_BROKEN"));
    ASSERT_TRUE(pop);
    AudioPlayer effects(*system, "effects");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < MIX_CHANNELS; ++i) effects.PlayOneShot(pop);
        EXPECT_EQ(Mix_Playing(-1), MIX_CHANNELS);
        effects.Stop();
    }
    EXPECT_EQ(Mix_AllocateChannels(-1), MIX_CHANNELS);
}

TEST_F(MixerAudioTest, MissingClipIsLoggedAndSilent) {
    audiotest::LogCapture log;
    const auto clip = system->LoadClip(SoundFile("NoSuchSound"));
    EXPECT_FALSE(clip);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr("NoSuchSound"));
    AudioPlayer effects(*system, "effects");
    effects.PlayOneShot(clip);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Restores an environment variable when the test ends.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(MixerFallbackTest, UnusableDriverFallsBackToDummy) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    audiotest::LogCapture log;
    auto system = AudioSystem::CreateMixer();
    EXPECT_EQ(system->Backend(), AudioBackend::Mixer);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_THAT(log.warnings[0], HasSubstr("dummy driver"));
}

}  // namespace
}  // namespace engine
