/*
 * Checks scene loading through the Scenes component: held and unheld asynchronous loads, immediate
 * loads, progress, and unknown scenes. A request names a scene by index, short name or full path;
 * frames are then stepped until the engine switches, and callbacks record what happened on the
 * way. The hold is a minimum time before activation, during which progress is reported each frame.
 * Unknown scenes must be refused up front, leaving the active scene and the current name alone.
 */
#include "game/flow/Scenes.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

constexpr int kHome = static_cast<int>(SceneDefined::Index::Home);
constexpr int kGamePlay = static_cast<int>(SceneDefined::Index::GamePlay);

// Three empty scenes that count how often they are built.
class ScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::pair<int, const char*> table[] = {{0, SceneDefined::Name::Logo},
                                                     {kHome, SceneDefined::Name::Home},
                                                     {kGamePlay, SceneDefined::Name::GamePlay}};
        for (const auto& [index, path] : table)
            h.Scenes().Register(
                {index, path, [this, index = index](engine::World&) { ++builds[index]; }});
        // Created before the first load and used after many others, so this component has to
        // outlive scene changes.
        scenes = h.GetWorld().CreateObject("Scenes").AddComponent<Scenes>();
        h.LoadScene(0);
    }

    int Active() { return h.Scenes().ActiveScene().buildIndex; }

    engine::testing::Harness h;
    Scenes* scenes = nullptr;
    std::map<int, int> builds;
};

TEST_F(ScenesTest, HeldLoadReportsEveryFrameAndActivatesNoSoonerThanTheHold) {
    // Percentages and frame numbers are kept side by side, so both the values and the gaps between
    // reports can be checked.
    std::vector<int64_t> reportFrames;
    std::vector<float> reports;
    int finishedInScene = -1, finishes = 0;
    const double requested = engine::Time::Now();
    scenes->LoadAsync(
        SceneDefined::Index::Home,
        [&](float percent) {
            reports.push_back(percent);
            reportFrames.push_back(engine::Time::FrameCount());
        },
        [&] {
            ++finishes;
            // Read inside the callback, so it proves that finishing is announced after the new
            // scene has become active.
            finishedInScene = Active();
        },
        0.5f);
    // The short name is set by the request itself, before a frame has passed and while the old
    // scene still shows.
    EXPECT_EQ(scenes->currentSceneName, "Home");

    ASSERT_TRUE(h.StepUntil([&] { return Active() == kHome; }, 120));
    EXPECT_GE(engine::Time::Now() - requested, 0.5);
    // One report in each frame of the hold, none missed, none after it.
    ASSERT_FALSE(reportFrames.empty());
    for (size_t i = 1; i < reportFrames.size(); ++i)
        EXPECT_EQ(reportFrames[i], reportFrames[i - 1] + 1);
    // At 60 frames per second a 0.5 s hold needs at least 30 reports; the small margin absorbs
    // rounding.
    EXPECT_GE(reportFrames.size() / 60.0, 0.5 - 1e-6);
    for (float percent : reports) EXPECT_FLOAT_EQ(percent, 1);  // nothing listed: always whole
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishedInScene, kHome);
    const size_t heard = reports.size();
    // Ten more frames would expose a load that goes on reporting or finishes twice.
    h.Step(10);
    EXPECT_EQ(reports.size(), heard);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(builds[kHome], 1);
}

TEST_F(ScenesTest, UnheldLoadActivatesOnceLoadedWithoutReports) {
    int reports = 0, finishes = 0;
    scenes->LoadAsync(
        kGamePlay, [&](float) { ++reports; }, [&] { ++finishes; }, 0);
    // The cap of 60 keeps a load that never activates from looping forever; the frame check then
    // fails.
    int frames = 0;
    while (Active() != kGamePlay && frames < 60) h.Step(), ++frames;
    // Up the frame after the engine has finished loading it.
    EXPECT_LE(frames, h.Scenes().loadFrames + 1);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(finishes, 1);
}

TEST_F(ScenesTest, PercentLoadedIsTheMeanOfTheListedLoadsAgainstNinetyPercent) {
    // With nothing listed the answer is 1, so an empty list counts as complete and is not divided
    // by zero.
    EXPECT_FLOAT_EQ(scenes->PercentLoaded(), 1);
    // Set before the first request, so the progress after three frames is known: 3 / 6 of 0.9 is
    // 0.45.
    h.Scenes().loadFrames = 6;
    scenes->_asyncList.push_back(scenes->LoadAsync(kHome));
    h.Step(3);  // 3 of 6 loading frames: progress 0.45
    scenes->_asyncList.push_back(scenes->LoadAsync(kGamePlay));
    // Measured against 0.9, the first load is 0.45 / 0.9 = 0.5 done and the one just started is 0,
    // so the mean is 0.25.
    EXPECT_FLOAT_EQ(scenes->PercentLoaded(), (0.5f + 0) / 2);
}

TEST_F(ScenesTest, ImmediateLoadsByNamePathIndexAndReload) {
    scenes->Load("Home");
    h.Step();
    EXPECT_EQ(Active(), kHome);
    EXPECT_EQ(scenes->currentSceneName, "Home");

    scenes->Load(SceneDefined::Index::GamePlay);
    h.Step();
    EXPECT_EQ(Active(), kGamePlay);
    EXPECT_EQ(scenes->currentSceneName, "GamePlay");

    scenes->Reload();
    h.Step();
    EXPECT_EQ(Active(), kGamePlay);
    // The active scene index is the same before and after a reload, so the build count is what
    // proves it happened.
    EXPECT_EQ(builds[kGamePlay], 2);

    // This takes the full path, where the first load in this test took the short name.
    scenes->Load(std::string(SceneDefined::Name::Home));
    h.Step();
    EXPECT_EQ(Active(), kHome);
}

TEST_F(ScenesTest, UnknownSceneNameIsLoggedAndChangesNothing) {
    engine::testing::LogCapture log;
    scenes->LoadAsync(std::string("Moon"), nullptr, nullptr, 0.5f);
    // Sixty frames are one second, twice the hold, so a load that had started anyway would have
    // switched by now.
    h.Step(60);
    EXPECT_TRUE(log.Contains("[Scenes] No scene named Moon"));
    EXPECT_EQ(Active(), 0);
}

// One way of asking for a scene that does not exist, with the message expected for it.
struct UnknownCase {
    const char* name;
    // Starts the load with the counting callbacks.
    Scenes::AsyncLoadPtr (*start)(Scenes&, Scenes::OnLoading, Scenes::OnFinish);
    const char* logged;
};

void PrintTo(const UnknownCase& c, std::ostream* out) {
    *out << c.name;
}

class UnknownSceneTest : public ScenesTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownSceneTest, IsLoggedOnceAndRunsNeitherReportsNorFinish) {
    engine::testing::LogCapture log;
    int reports = 0, finishes = 0;
    const Scenes::AsyncLoadPtr load = GetParam().start(
        *scenes, [&](float) { ++reports; }, [&] { ++finishes; });
    h.Step(60);
    EXPECT_EQ(load, nullptr);
    EXPECT_EQ(log.Count(GetParam().logged), 1);
    // No message from the engine's own scene manager: the bad request is stopped before it gets
    // that far.
    EXPECT_EQ(log.Count("[SceneManager]"), 0);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(Active(), 0);
    // Still the scene loaded in SetUp, so a refused request does not overwrite the name.
    EXPECT_EQ(scenes->currentSceneName, "Logo");
}

// Covers a name and an index with a hold, and an index without one, since a load with no hold
// takes a path without reports.
INSTANTIATE_TEST_SUITE_P(
    NameOrIndex, UnknownSceneTest,
    ::testing::Values(
        UnknownCase{"Name",
                    [](Scenes& s, Scenes::OnLoading loading, Scenes::OnFinish finish) {
                        return s.LoadAsync(std::string("Moon"), loading, finish, 0.5f);
                    },
                    "[Scenes] No scene named Moon"},
        UnknownCase{"BuildIndex",
                    [](Scenes& s, Scenes::OnLoading loading, Scenes::OnFinish finish) {
                        return s.LoadAsync(7, loading, finish, 0.5f);
                    },
                    "[Scenes] No scene with build index 7"},
        UnknownCase{"UnheldBuildIndex",
                    [](Scenes& s, Scenes::OnLoading loading, Scenes::OnFinish finish) {
                        return s.LoadAsync(-1, loading, finish, 0);
                    },
                    "[Scenes] No scene with build index -1"}),
    [](const ::testing::TestParamInfo<UnknownCase>& info) { return info.param.name; });

}  // namespace
