#pragma once
// Boots the real program's scenes headless from the splash, the way a player's launch does, with
// a fresh in-memory store or the records a folder kept from an earlier shell.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/Transition.h"
#include "game/flow/screens/HomeController.h"
#include "game/save/PrefData.h"
#include "game/scenes/GameScenes.h"

namespace shell_test {

inline constexpr int kLogo = static_cast<int>(SceneDefined::Index::Logo);
inline constexpr int kHome = static_cast<int>(SceneDefined::Index::Home);
inline constexpr int kGamePlay = static_cast<int>(SceneDefined::Index::GamePlay);

struct ShellOptions {
    engine::testing::HarnessOptions screen;
    // A returning player by default, so no start-up popup is asked for.
    bool policyAccepted = true;
    bool tutorialDone = true;
    // Empty: the records start empty, in memory. A folder keeps them from one shell to the next,
    // as the data folder does from one start of the program to the next.
    std::filesystem::path recordsFolder;
};

// A 1080 x 2400 phone with a notch (the program's "notch" profile).
inline engine::testing::HarnessOptions Notched() {
    engine::testing::HarnessOptions screen;
    screen.width = 1080;
    screen.height = 2400;
    screen.safeTop = 132;
    screen.safeBottom = 66;
    return screen;
}

class Shell {
  public:
    explicit Shell(ShellOptions options = {})
        : harness(options.screen), keepsRecords(!options.recordsFolder.empty()) {
        if (keepsRecords)
            engine::Prefs().Open(options.recordsFolder);
        else
            engine::Prefs().OpenInMemory();
        GameManager::SetState(GameState::None);  // the state outlives scenes, and so earlier tests
        PrefData::Data::SetAcceptPolicy(options.policyAccepted ? 1 : 0);
        PrefData::Data::SetTutorial(options.tutorialDone ? 1 : 0);
        CreatePersistentObjects(harness.GetWorld());
        RegisterGameScenes(harness.Scenes());
    }
    ~Shell() {
        // The folder goes with its test; later tests keep their records in memory.
        if (keepsRecords) engine::Prefs().OpenInMemory();
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    engine::testing::Harness& Harness() { return harness; }
    engine::World& World() { return harness.GetWorld(); }
    void Step(int frames = 1) { harness.Step(frames); }
    int ActiveScene() { return harness.Scenes().ActiveScene().buildIndex; }

    // Loads the splash and steps until the home screen is up.
    void StartAtHome() {
        harness.LoadScene(kLogo);
        ASSERT_TRUE(StepUntilScene(kHome));
        Step();  // the home screen's first frame
    }

    bool StepUntilScene(int index, int maxFrames = 240) {
        return harness.StepUntil([&] { return ActiveScene() == index; }, maxFrames);
    }

    // A finger put down and lifted on the middle of the named interface element.
    void Tap(const std::string& objectName) {
        engine::SceneObject* object = World().FindObject(objectName);
        ASSERT_NE(object, nullptr) << objectName;
        const engine::Rect r = object->GetComponent<engine::UiRect>()->ScreenRect();
        const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        harness.TouchDown(centre);
        Step();
        harness.TouchUp(centre);
        Step();
    }

    HomeController& Home() {
        HomeController* home = World().FindComponent<HomeController>();
        EXPECT_NE(home, nullptr);
        return *home;
    }

    Transition& Cover() {
        Transition* cover = World().FindComponent<Transition>(true);
        EXPECT_NE(cover, nullptr);
        return *cover;
    }
    bool CoverShown() { return Cover().group->ActiveSelf(); }

  private:
    engine::testing::Harness harness;
    bool keepsRecords;
};

}  // namespace shell_test
