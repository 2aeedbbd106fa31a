/*
 * Checks when values set in the process-wide preference store reach the disk while an engine runs:
 * together at the end of a frame, at once when the app leaves the foreground, and when the engine
 * stops. Values are written through Prefs() and read back through a second store on the same
 * folder, which sees just what has been saved.
 */
#include "engine/prefs/PreferenceAutosave.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/device/AppLifecycle.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/testing/Harness.h"

namespace {

namespace fs = std::filesystem;

// The process-wide store on a folder, driven by a headless engine.
class PreferenceAutosaveTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs().Open(folder.Path()); }
    void TearDown() override {
        // The engine goes first, while the store is still on the folder for its last save; then
        // the store lets go of the folder before that is destroyed.
        harness.reset();
        engine::Prefs().OpenInMemory();
    }

    // What a fresh start would read.
    int32_t OnDisk(const std::string& key) const {
        // Opens a new store for each read; -1 means the key has not been saved.
        return engine::PreferenceStore(folder.Path()).GetInt(key, -1);
    }

    prefs_test::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness =
        std::make_unique<engine::testing::Harness>();
};

TEST_F(PreferenceAutosaveTest, TheSetsOfAFrameReachTheDiskTogetherWhenItEnds) {
    // Starts at 0, so the -1 expected below also proves that the hook ran.
    int32_t onDiskDuringTheFrame = 0;
    harness->GetEngine().AddHook(engine::FramePhase::AfterFrame, [] {
        for (int32_t i = 0; i < 50; ++i) engine::Prefs().SetInt("r" + std::to_string(i), i);
    });
    harness->GetEngine().AddHook(engine::FramePhase::BeforeRender,
                                 [&] { onDiskDuringTheFrame = OnDisk("r49"); });
    harness->Step();

    EXPECT_EQ(onDiskDuringTheFrame, -1);
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(OnDisk("r" + std::to_string(i)), i);
}

struct EventCase {
    const char* name;
    engine::AppEvent event;

    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class LifecycleSaveTest : public PreferenceAutosaveTest,
                          public ::testing::WithParamInterface<EventCase> {};

// The platform may end a process in the background before another frame ends.
TEST_P(LifecycleSaveTest, LeavingTheForegroundSavesAtOnce) {
    harness->Step();
    engine::Prefs().SetInt("score", 120);
    int32_t onDiskWhenHeard = 0;
    // Added after the engine's own listener, so it hears the event after it.
    const int listener = engine::AppLifecycle::AddListener([&](engine::AppEvent event) {
        if (event == GetParam().event) onDiskWhenHeard = OnDisk("score");
    });
    // The event waits in the queue until the next step delivers it. Reading the disk inside the
    // listener tells a save made by the event from the one at the frame's end.
    engine::AppLifecycle::Queue(GetParam().event);
    harness->Step();
    engine::AppLifecycle::RemoveListener(listener);

    EXPECT_EQ(onDiskWhenHeard, 120);
}

INSTANTIATE_TEST_SUITE_P(Events, LifecycleSaveTest,
                         ::testing::Values(EventCase{"Paused", engine::AppEvent::Paused},
                                           EventCase{"FocusLost", engine::AppEvent::FocusLost}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceAutosaveTest, StoppingTheEngineSavesWhatIsLeftAndSetsSaveAtOnceAgain) {
    harness->Step();
    engine::Prefs().SetInt("last", 1);
    // Set between frames, so the value still waits for a frame's end.
    EXPECT_EQ(OnDisk("last"), -1);

    harness.reset();
    EXPECT_EQ(OnDisk("last"), 1);
    // With no engine left there is no frame end to wait for, so the set itself must write.
    engine::Prefs().SetInt("later", 2);
    EXPECT_EQ(OnDisk("later"), 2);
}

}  // namespace
