/*
 * Plays sounds through AudioSystem and AudioPlayer on the real SDL_mixer output, then asks
 * SDL_mixer itself how many channels are playing or paused. The output opens its device on a
 * worker thread, which the fixtures hold back: MixerOpeningTest leaves it waiting until a test
 * lets it go, and MixerAudioTest opens the device in SetUp. Until then sounds run only on the
 * clock that Update moves; on opening, those still playing get channels. The fallback tests build
 * their own output to see what a failing driver leads to.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "TestCaseNames.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/audio/WavInfo.h"
#include "engine/device/Device.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

std::filesystem::path SoundFile(const std::string& name) {
    return std::filesystem::path(Device().assetPath) / "sounds" / (name + ".wav");
}

void PlayLooping(AudioPlayer& player, std::shared_ptr<const AudioClip> clip) {
    player.SetClip(std::move(clip));
    player.SetLoop(true);
    player.Play();
}

// Opens the real device on the output's worker, but only once the test allows it, so that the
// test can act while the device is still opening.
class HeldDevice {
  public:
    // The returned function holds its own share of the flags, so it stays valid on the worker even
    // if this HeldDevice has gone. wait(false) blocks only while the flag is false, so a call made
    // after Allow passes straight through.
    MixerAudioOutput::DeviceOpener Opener() const {
        return [flags = flags_](std::string& error) {
            flags->allowed.wait(false);
            const bool opened = MixerAudioOutput::OpenDevice(error);
            flags->tried = true;
            flags->tried.notify_all();
            return opened;
        };
    }
    void Allow() {
        flags_->allowed = true;
        flags_->allowed.notify_all();
    }
    // After this the worker is done with SDL, though it may not have told the output yet.
    void WaitUntilTried() const { flags_->tried.wait(false); }

  private:
    struct Flags {
        std::atomic<bool> allowed = false;
        std::atomic<bool> tried = false;
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};

// The real SDL_mixer back end on the dummy driver, which needs no sound card; its device opens
// when the test allows it.
class MixerOpeningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Override priority makes the hint win over an SDL_AUDIODRIVER set in the environment, so
        // the tests run the same on a machine with a sound card.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        auto output = std::make_unique<MixerAudioOutput>(device.Opener());
        mixer = output.get();
        system = std::make_unique<AudioSystem>(std::move(output));
    }
    // The output waits for its worker when it goes, so it must not stay held after a failure.
    void TearDown() override { device.Allow(); }

    // The worker is let through first: FinishOpening needs the outcome of the opening, which a
    // held worker cannot give.
    void OpenDevice() {
        device.Allow();
        mixer->FinishOpening();
    }

    HeldDevice device;
    // Borrowed from system, so it dangles once system is reset.
    MixerAudioOutput* mixer = nullptr;
    std::unique_ptr<AudioSystem> system;
};

// With the device open from the start.
class MixerAudioTest : public MixerOpeningTest {
  protected:
    // An output that finds no driver reports Headless instead; the fatal failure then keeps the
    // test body from running with no device open.
    void SetUp() override {
        MixerOpeningTest::SetUp();
        OpenDevice();
        ASSERT_EQ(system->Backend(), AudioBackend::Mixer);
    }
};

// A clip in another format than the mix would be converted on loading, and held several times
// its size (at 44.1 kHz stereo the sounds took eight times their files).
TEST_F(MixerAudioTest, MixesInTheFormatOfTheSoundFiles) {
    std::string error;
    const auto info = ReadWavInfo(audiotest::FileBytes(SoundFile("backgroundmusichome")), error);
    ASSERT_TRUE(info) << error;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open, and otherwise reports the format really in
    // use, which may differ from the one asked for.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, info->sampleRate);
    EXPECT_EQ(channels, info->channels);
    EXPECT_EQ(SDL_AUDIO_BITSIZE(format), info->bitsPerSample);
    EXPECT_TRUE(SDL_AUDIO_ISSIGNED(format) && !SDL_AUDIO_ISFLOAT(format));
}

// One looping track and twenty one-shots need 21 channels at once. Stopping the effects player
// must end its twenty sounds and leave the other player's music alone, so the count goes 21, 1, 0.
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

// Away from the screen every sound holds on its channel, and one started or unpaused meanwhile
// waits for the return; back, each goes on unless the game had paused it.
TEST_F(MixerAudioTest, SuspendedSoundHoldsAndComesBackAsTheGameLeftIt) {
    const auto pop = system->LoadClip(SoundFile("EGG_IS_BROKEN"));
    const auto music = system->LoadClip(SoundFile("backgroundmusichome"));
    ASSERT_TRUE(pop && music);
    AudioPlayer musicPlayer(*system, "music");
    AudioPlayer paused(*system, "paused");
    AudioPlayer late(*system, "late");
    PlayLooping(musicPlayer, music);
    PlayLooping(paused, music);
    paused.Pause();
    // Mix_Playing counts paused channels as well, so Mix_Paused is needed to tell them apart. Its
    // count runs 1 for the player the game paused, 2 once the suspension holds the music too, 3
    // when the late sound starts held, and 1 again on return.
    ASSERT_EQ(Mix_Paused(-1), 1);

    system->SetSuspended(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    PlayLooping(late, music);
    // Unpausing while suspended must not let the channel sound: it changes what the return
    // restores, not the hold itself.
    musicPlayer.Pause();
    musicPlayer.UnPause();
    EXPECT_EQ(Mix_Paused(-1), 3);
    EXPECT_EQ(Mix_Playing(-1), 3);

    system->SetSuspended(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(paused.IsPaused());
    EXPECT_TRUE(musicPlayer.IsPlaying() && late.IsPlaying());
}

// Each round fills exactly the channels the mixer starts with. Were a stopped sound to keep its
// channel, the next round would need more and the mixer would grow; Mix_AllocateChannels(-1) only
// reads the count.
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

// The header is fine, but SDL reads no 16-bit float samples.
TEST_F(MixerAudioTest, ClipTheMixerCannotDecodeIsLoggedOnceAndSilent) {
    const auto file = audiotest::WriteTempFile(
        "HalfFloat.wav", audiotest::WavBytes(audiotest::WavSpec().Format(3).Frames(11025)));
    const auto clip = system->LoadClip(file);
    ASSERT_TRUE(clip);
    // 11025 frames lasting 0.5 s means a rate of 22050 Hz. The length comes from the header, so it
    // is right even for samples that cannot be decoded.
    EXPECT_NEAR(clip->Length(), 0.5, 1e-4);
    audiotest::LogCapture log;
    AudioPlayer effects(*system, "effects");
    effects.PlayOneShot(clip);
    effects.PlayOneShot(clip);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr("[AudioSystem] Cannot decode HalfFloat"));
}

// The length comes from the file's header, so it can be had while the opener is held and SDL's
// audio subsystem is down. The clip loaded that early must still play later.
TEST_F(MixerOpeningTest, ClipLengthIsKnownBeforeTheDeviceOpens) {
    const auto file = SoundFile("SOUND_SHOOT");
    const auto clip = system->LoadClip(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(system->Backend(), AudioBackend::Mixer);
    std::string error;
    const auto info = ReadWavInfo(audiotest::FileBytes(file), error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(clip->Length(), info->Length(), 0.001);

    OpenDevice();
    AudioPlayer effects(*system, "effects");
    effects.PlayOneShot(clip);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The mixer decodes only once the device is open, so a header it could not read fails the load
// at once, with the reason.
TEST_F(MixerOpeningTest, BadHeaderFailsTheLoadWithItsReason) {
    struct BadFile {
        std::string bytes;
        const char* reason;
    };
    const BadFile files[] = {
        {"RIFF....WAVEjunk", "no format chunk"},
        {audiotest::WavBytes(audiotest::WavSpec().Format(2)), "compressed"},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.reason);
        std::string error;
        // Called on the output itself, past AudioSystem, to see the error text. The device is held
        // here, so the refusal can only come from reading the header.
        EXPECT_FALSE(mixer->Load(file.bytes, error));
        EXPECT_THAT(error, HasSubstr(file.reason));
    }
}

TEST_F(MixerOpeningTest, FramesGoOnWhileTheDeviceOpensAndThenItPlays) {
    const auto music = system->LoadClip(SoundFile("backgroundmusichome"));
    ASSERT_TRUE(music);
    AudioPlayer musicPlayer(*system, "music");
    PlayLooping(musicPlayer, music);
    system->Update(0.25);
    EXPECT_TRUE(musicPlayer.IsPlaying());
    EXPECT_NEAR(musicPlayer.Time(), 0.25, 1e-9);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    device.Allow();
    device.WaitUntilTried();
    // The worker tells the output just after its try; the deadline only keeps a fault from
    // hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Mix_Playing(-1) == 0 && std::chrono::steady_clock::now() < deadline) {
        // A frame of zero length lets the output notice the open device without moving the clock.
        system->Update(0);
        std::this_thread::yield();
    }
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// A paused sound gets no channel when the device opens: Mix_Playing counts paused channels too, so
// 0 means that none was started. UnPause then starts it at the volume set earlier, 0.25 of 128,
// which is 32. Mix_Volume with -1 only reads, here from channel 0.
TEST_F(MixerOpeningTest, VolumeAndPauseSetBeforeTheDeviceOpensAreHonoured) {
    const auto music = system->LoadClip(SoundFile("backgroundmusichome"));
    ASSERT_TRUE(music);
    AudioPlayer musicPlayer(*system, "music");
    PlayLooping(musicPlayer, music);
    musicPlayer.SetVolume(0.25f);
    musicPlayer.Pause();

    OpenDevice();
    EXPECT_EQ(Mix_Playing(-1), 0);
    musicPlayer.UnPause();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

using ClipPtr = std::shared_ptr<const AudioClip>;

// What a player did before the device opened, and how many sounds that leaves once it is.
struct EarlyPlayCase {
    const char* name;
    std::function<void(AudioSystem&, AudioPlayer&, ClipPtr pop, ClipPtr music)> before;
    int sounding;

    friend void PrintTo(const EarlyPlayCase& c, std::ostream* os) { *os << c.name; }
};

class MixerEarlyPlayTest : public MixerOpeningTest,
                           public ::testing::WithParamInterface<EarlyPlayCase> {};

TEST_P(MixerEarlyPlayTest, SoundsWhatStillPlaysOnTheClock) {
    const auto pop = system->LoadClip(SoundFile("EGG_IS_BROKEN"));
    const auto music = system->LoadClip(SoundFile("backgroundmusichome"));
    ASSERT_TRUE(pop && music);
    AudioPlayer player(*system, "player");
    GetParam().before(*system, player, pop, music);
    OpenDevice();
    EXPECT_EQ(Mix_Playing(-1), GetParam().sounding);
}

// Two cases turn on length. LoopingMusic runs one second past the clip's end and still sounds
// because it loops, while OneShotThatEnded runs 0.05 s past the end of the pop, so it is over and
// must not be heard late.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerEarlyPlayTest,
    ::testing::Values(
        EarlyPlayCase{"LoopingMusic",
                      [](AudioSystem& system, AudioPlayer& player, ClipPtr, ClipPtr music) {
                          PlayLooping(player, music);
                          system.Update(music->Length() + 1);
                      },
                      1},
        EarlyPlayCase{"StoppedMusic",
                      [](AudioSystem&, AudioPlayer& player, ClipPtr, ClipPtr music) {
                          PlayLooping(player, music);
                          player.Stop();
                      },
                      0},
        EarlyPlayCase{"MusicReplacedByAnotherClip",
                      [](AudioSystem&, AudioPlayer& player, ClipPtr pop, ClipPtr music) {
                          player.SetClip(music);
                          player.Play();
                          // Setting a different clip ends the playback of the old one and does not
                          // start the new, hence 0.
                          player.SetClip(pop);
                      },
                      0},
        EarlyPlayCase{"OneShotThatEnded",
                      [](AudioSystem& system, AudioPlayer& player, ClipPtr pop, ClipPtr) {
                          player.PlayOneShot(pop);
                          system.Update(pop->Length() + 0.05);
                      },
                      0},
        EarlyPlayCase{"OneShotStillPlaying",
                      [](AudioSystem& system, AudioPlayer& player, ClipPtr, ClipPtr music) {
                          player.PlayOneShot(music);
                          system.Update(0.1);
                      },
                      1}),
    PrintedCaseName());

// How far the worker got when the output goes; the device it opens must be closed either way.
struct ShutdownCase {
    const char* name;
    // False lets the destruction overtake the worker at any point; true has the opener's try
    // finished, with neither Update nor FinishOpening called to take the device over.
    bool waitForTheDevice;

    friend void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.name; }
};

class MixerShutdownTest : public MixerOpeningTest,
                          public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(MixerShutdownTest, ClosesTheDeviceTheWorkerOpens) {
    const auto music = system->LoadClip(SoundFile("backgroundmusichome"));
    ASSERT_TRUE(music);
    {
        AudioPlayer musicPlayer(*system, "music");
        PlayLooping(musicPlayer, music);
        device.Allow();
        if (GetParam().waitForTheDevice) device.WaitUntilTried();
    }
    // Destroying the output waits for its worker, so the check below cannot run ahead of a late
    // opening.
    system.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerShutdownTest,
                         ::testing::Values(ShutdownCase{"WhileOpening", false},
                                           ShutdownCase{"OpenButNotYetInUse", true}),
                         PrintedCaseName());

// Restores an environment variable when the test ends.
class ScopedEnv {
  public:
    // Only the pointer to the name is kept, so the name must outlive this object, as a string
    // literal does. The old value is copied, since setenv may invalidate what getenv returned.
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
    // An earlier test may have left the dummy driver as an override hint, which beats the
    // environment; unless it goes, the bad name is never tried.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    audiotest::LogCapture log;
    auto output = std::make_unique<MixerAudioOutput>();
    MixerAudioOutput& mixer = *output;
    AudioSystem system(std::move(output));
    mixer.FinishOpening();
    EXPECT_EQ(system.Backend(), AudioBackend::Mixer);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_THAT(log.warnings[0], HasSubstr("dummy driver"));
}

TEST(MixerFallbackTest, WithoutAnyDriverTheClockRunsSilently) {
    // Declared before the output, whose opener writes to it by reference; the test reads it only
    // after FinishOpening.
    std::vector<std::string> driversTried;
    auto output = std::make_unique<MixerAudioOutput>([&driversTried](std::string& error) {
        const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        driversTried.push_back(hint ? hint : "default");
        error = "no sound here";
        return false;
    });
    MixerAudioOutput& mixer = *output;
    AudioSystem system(std::move(output));
    AudioPlayer music(system, "music");
    PlayLooping(music, std::make_shared<AudioClip>("tune", 10.0));
    audiotest::LogCapture log;

    mixer.FinishOpening();
    // Two frames, so that an error logged per frame would show up twice. Together they move the
    // clock 1.0 s, and the play history must still hold one play, with no second entry for the
    // fallback.
    system.Update(0.5);
    system.Update(0.5);
    EXPECT_EQ(system.Backend(), AudioBackend::Headless);
    EXPECT_EQ(driversTried.size(), 2u);
    EXPECT_EQ(driversTried.back(), "dummy");
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_THAT(log.warnings[0], HasSubstr("no sound here"));
    EXPECT_THAT(log.errors,
                Contains("[AudioSystem] No sound driver opened, the game plays silently").Times(1));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 1.0, 1e-9);
    EXPECT_EQ(system.PlayHistory().size(), 1u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
