#include "game/flow/Global.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "engine/time/Time.h"
#include "game/flow/ShellTestSupport.h"
#include "game/ui/NotificationText.h"

namespace {

using shell_test::kGamePlay;
using shell_test::kHome;

// The real splash (with the cover and the loader), then empty home and game scenes that count
// their builds.
class GlobalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // These go in after the shell has registered the real scenes and before the splash starts,
        // so the splash already leads to the counting home.
        for (const auto& [index, path] : {std::pair{kHome, SceneDefined::Name::Home},
                                          std::pair{kGamePlay, SceneDefined::Name::GamePlay}})
            shell.Harness().Scenes().Register(
                {index, path, [this, index = index](engine::World&) { ++builds[index]; }});
        shell.StartAtHome();
        global = Global::Instance();
    }

    // Steps until `done`, then returns the game time it took.
    template <typename Pred>
    double SecondsUntil(Pred done) {
        const double from = engine::Time::Now();
        // A timeout after 240 frames fails the test but still returns the time spent, because a
        // fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(shell.Harness().StepUntil(done, 240));
        return engine::Time::Now() - from;
    }

    shell_test::Shell shell;
    std::map<int, int> builds;
    Global* global = nullptr;
};

TEST_F(GlobalTest, SplashToHomeLeavesTheStateLoading) {
    EXPECT_EQ(global->AppState(), AppState::OnLoading);
    EXPECT_EQ(builds[kHome], 1);
    EXPECT_FALSE(shell.CoverShown());
}

TEST_F(GlobalTest, GoGameSceneGoesBehindTheCoverAndCallsBackOnceTheGameIsUp) {
    int calls = 0, sceneAtCall = -1;
    global->GoGameScene([&] { ++calls, sceneAtCall = shell.ActiveScene(); }, false);
    // Nothing has been stepped yet: the state, the flag and the cover change inside the call,
    // ahead of the load.
    EXPECT_EQ(global->AppState(), AppState::OnIngame);
    EXPECT_TRUE(global->Played);
    EXPECT_TRUE(shell.CoverShown());
    shell.Step();
    EXPECT_FLOAT_EQ(shell.Cover().target, 1);  // the load reports to the cover's bar

    EXPECT_GE(SecondsUntil([&] { return calls > 0; }), 0.5);
    EXPECT_EQ(sceneAtCall, kGamePlay);
    EXPECT_TRUE(shell.CoverShown());  // hiding it is the caller's business
    EXPECT_EQ(Scenes::Instance()->currentSceneName, "GamePlay");
}

TEST_F(GlobalTest, SecondGoGameSceneWhileHoldingDoesNothing) {
    int first = 0, second = 0;
    global->GoGameScene([&] { ++first; }, false);
    // Five frames at 60 per second are about 0.08 s, well inside the half-second hold, so the
    // second request meets a load still in progress.
    shell.Step(5);
    global->GoGameScene([&] { ++second; }, false);
    shell.Step(90);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(builds[kGamePlay], 1);
}

TEST_F(GlobalTest, ReplayInGameReloadsAtOnceWithoutCoverOrCallback) {
    // The callback fades the cover out, so the replay below starts with it hidden and would reveal
    // any new use of it.
    global->GoGameScene([&] { shell.Cover().FadeOut(nullptr); }, false);
    shell.Step(90);
    ASSERT_FALSE(shell.CoverShown());
    int calls = 0;
    global->GoGameScene([&] { ++calls; }, true);
    shell.Step();
    EXPECT_EQ(builds[kGamePlay], 2);
    EXPECT_FALSE(shell.CoverShown());
    // A further second of frames gives a delayed callback time to show itself.
    shell.Step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(GlobalTest, FirstGoHomeLoadsTheShowingHomeThenAReloadSkipsTheCallback) {
    int first = 0;
    // The state is still OnLoading here, so the request loads home again although it is already on
    // screen: one build from SetUp plus this one makes two.
    global->GoHomeScene([&] { ++first; }, false);
    EXPECT_FALSE(global->Played);
    EXPECT_GE(SecondsUntil([&] { return first > 0; }), 0.5);
    EXPECT_EQ(builds[kHome], 2);
    EXPECT_EQ(global->AppState(), AppState::OnHome);

    int second = 0;
    global->GoHomeScene([&] { ++second; }, true);
    shell.Step();
    EXPECT_EQ(builds[kHome], 3);
    // With the state now OnHome and no reload asked for, this call must load nothing, and the
    // build count stays at three.
    global->GoHomeScene([&] { ++second; }, false);
    shell.Step(60);
    EXPECT_EQ(builds[kHome], 3);
    EXPECT_EQ(second, 0);
}

TEST_F(GlobalTest, LoadGameSceneKeepsTheStateAndShowsNoCover) {
    global->GoGameScene(nullptr, false);
    shell.Step(90);
    shell.Cover().FadeOut(nullptr);
    shell.Step(10);
    // Cleared by hand so that the check below proves LoadGameScene sets it itself.
    global->Played = false;

    int calls = 0, reports = 0;
    global->LoadGameScene([&] { ++calls; }, [&](float) { ++reports; }, 0.2f);
    EXPECT_TRUE(global->Played);
    EXPECT_FALSE(shell.CoverShown());
    SecondsUntil([&] { return calls > 0; });
    EXPECT_EQ(builds[kGamePlay], 2);
    // A 0.2 s hold at 60 frames per second spans 12 frames, with one report in each.
    EXPECT_GE(reports, 12);
    EXPECT_EQ(global->AppState(), AppState::OnIngame);
}

// One way of switching scene, where it starts from, and whether it should hide the notice. The
// lambdas in the table capture nothing, so they convert to plain function pointers.
struct NoticeCase {
    const char* name;
    bool startInGame;
    void (*switchScene)(Global&);
    bool hides;
};

void PrintTo(const NoticeCase& c, std::ostream* out) {
    *out << c.name;
}

class GlobalNoticeTest : public GlobalTest, public ::testing::WithParamInterface<NoticeCase> {};

// A notice belongs to the screen it was shown on.
TEST_P(GlobalNoticeTest, SwitchingSceneHidesTheNoticeAtOnce) {
    if (GetParam().startInGame) {
        global->GoGameScene(nullptr, false);
        ASSERT_TRUE(shell.StepUntilScene(kGamePlay));
    }
    NotificationText* notice = NotificationText::Instance();
    ASSERT_NE(notice, nullptr);
    notice->Show("No video", NoticeType::Info);

    GetParam().switchScene(*global);
    // Checked before any frame is stepped, so the hiding has to happen within the call and not
    // when the new scene arrives.
    EXPECT_EQ(notice->text->Object().ActiveSelf(), !GetParam().hides);
    EXPECT_EQ(notice->image->Object().ActiveSelf(), !GetParam().hides);
    shell.Step(60);
    // After a second the load has landed, and the same notice object must still be there in the
    // same state.
    EXPECT_EQ(NotificationText::Instance(), notice);
    EXPECT_EQ(notice->text->Object().ActiveSelf(), !GetParam().hides);
}

// AlreadyInGame is the one case that keeps its notice: asking for the game while in it, without a
// replay, switches nothing.
INSTANTIATE_TEST_SUITE_P(
    Switches, GlobalNoticeTest,
    ::testing::Values(
        NoticeCase{"GoGameScene", false, [](Global& g) { g.GoGameScene(nullptr, false); }, true},
        NoticeCase{"GoHomeScene", false, [](Global& g) { g.GoHomeScene(nullptr, false); }, true},
        NoticeCase{"Replay", true, [](Global& g) { g.GoGameScene(nullptr, true); }, true},
        NoticeCase{"AlreadyInGame", true, [](Global& g) { g.GoGameScene(nullptr, false); }, false},
        NoticeCase{"LoadScene", false,
                   [](Global& g) { g.LoadScene(kHome, nullptr, nullptr, 0.5f); }, true},
        NoticeCase{"LoadGameScene", true,
                   [](Global& g) { g.LoadGameScene(nullptr, nullptr, 0.5f); }, true},
        NoticeCase{"LoadSceneByName", false, [](Global& g) { g.LoadScene("GamePlay"); }, true}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

}  // namespace
