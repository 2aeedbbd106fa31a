// A phone stops an app it sends to the background: between the platform's Paused and Resumed
// the engine's frames run on a clock that stands still, and the sound holds where it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestCaseNames.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/device/AppLifecycle.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct AwayCase {
    const char* name;
    std::vector<AppEvent> events;
    bool standsStill;
    friend std::ostream& operator<<(std::ostream& out, const AwayCase& c) { return out << c.name; }
};

class EngineBackgroundTest : public ::testing::TestWithParam<AwayCase> {
  protected:
    EngineBackgroundTest() : music(harness.GetEngine().Audio(), "music") {
        const auto file = audiotest::WriteTempFile(
            "BackgroundLoop.wav", audiotest::WavBytes(audiotest::WavSpec().Frames(22050 * 10)));
        music.SetClip(harness.GetEngine().Audio().LoadClip(file));
        music.Play();
        harness.Step(30);
    }

    testing::Harness harness;
    AudioPlayer music;
};

TEST_P(EngineBackgroundTest, ClockAndSoundStandStillOnlyWhileAway) {
    for (AppEvent event : GetParam().events) AppLifecycle::Queue(event);
    const double time = Time::Now(), unscaled = Time::UnscaledNow(), played = music.Time();
    harness.Step(120);
    const bool still = GetParam().standsStill;
    EXPECT_EQ(Time::Now() == time, still);
    EXPECT_EQ(Time::UnscaledNow() == unscaled, still);
    EXPECT_EQ(music.Time() == played, still);
    EXPECT_EQ(harness.GetEngine().Audio().PlayingClips().empty(), still);
    EXPECT_EQ(harness.GetEngine().InBackground(), still);
    // The player still holds its sound: it goes on once the application is back.
    EXPECT_TRUE(music.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Events, EngineBackgroundTest,
    ::testing::Values(AwayCase{"Paused", {AppEvent::Paused}, true},
                      AwayCase{"PausedTwice", {AppEvent::Paused, AppEvent::Paused}, true},
                      AwayCase{"FocusLostAlone", {AppEvent::FocusLost}, false},
                      AwayCase{"PausedThenResumed", {AppEvent::Paused, AppEvent::Resumed}, false},
                      AwayCase{"ResumedAlone", {AppEvent::Resumed}, false}),
    PrintedCaseName());

}  // namespace
}  // namespace engine
