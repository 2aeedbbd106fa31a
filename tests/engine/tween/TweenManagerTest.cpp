/*
 * Checks tweens by running them in fixed binary-exact time steps and comparing values, callback
 * counts and handle states at known moments. The fixture makes its own manager the current one, so
 * tweens started through the free functions land in it and move only when a test updates it. Many
 * checks stop one step before a boundary and then take that step, which pins the exact frame of
 * completion. Later tests call back into the manager from setters and completions, where the order
 * of creation decides which tween has already run in a frame.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 64;  // exact in binary, so steps add up to whole durations

class TweenTest : public ::testing::Test {
  protected:
    // The body runs after the members are built, so the manager is complete before it becomes
    // current.
    TweenTest() { TweenManager::SetCurrent(&tweens); }
    // The destructor body runs before the members are destroyed, so the current pointer is cleared
    // while the manager still exists.
    ~TweenTest() override { TweenManager::SetCurrent(nullptr); }

    // Runs `seconds` of frames with the game time running.
    void Advance(float seconds) {
        // Adding a half rounds to the nearest frame count: 0.5 seconds gives 32 frames, and 0.5f -
        // kStep gives 31.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            tweens.Update(kStep, kStep);
    }

    // A linear 0 -> 1 value tween over `duration` whose value lands in `value`.
    Tween Linear(float& value, float duration = 1) {
        // The setter holds a reference, so the caller's variable must outlive every update that
        // can still run this tween.
        return Tweens::Value(0, 1, duration, [&value](float v) { value = v; })
            .SetEase(Ease::Linear);
    }

    // Declaration order matters: object is created from world, so world must come first.
    // Destruction goes the other way, so the manager goes before the world that owns the scene
    // objects.
    World world;
    TweenManager tweens;
    SceneObject& object = world.CreateObject("tweened");
};

// ---- end values of every kind ----

struct KindCase {
    // One row of the end value test. start must launch a tween of half a second, because the test
    // body counts frames for that duration. read returns what the tween changed as a Vec2, with
    // single numbers in x and zero in y, so that one comparison serves all kinds.
    std::string name;
    std::function<Tween(SceneObject&, float& value)> start;
    std::function<Vec2(const SceneObject&, float value)> read;
    Vec2 expected;

    // GoogleTest finds this by name lookup and prints the case name when a test fails, instead of
    // the raw bytes of the struct.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class TweenKinds : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

// The parent is offset and scaled so that world and local space differ: local (1, 2) lies at world
// (12, 4). A world move that wrote its target (3, 4) as a local position would end at world (16,
// 8) and fail.
TEST_P(TweenKinds, ReachTheirEndValueAndCompleteOnce) {
    const KindCase& c = GetParam();
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition({10, 0});
    parent.SetLocalScale({2, 2});
    object.SetParent(&parent, false);
    object.SetLocalPosition({1, 2});
    float value = 0;
    int completions = 0;
    const Tween tween = c.start(object, value).OnComplete([&] { ++completions; });

    // After 31 of the 32 frames the tween must still be alive, so finishing a frame early fails
    // here.
    Advance(0.5f - kStep);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Advance(kStep);
    const Vec2 end = c.read(object, value);
    EXPECT_NEAR(end.x, c.expected.x, 1e-5);
    EXPECT_NEAR(end.y, c.expected.y, 1e-5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());

    // Another 64 frames show that a finished tween is not run or completed again.
    Advance(1);
    EXPECT_EQ(completions, 1);
}

const std::vector<Vec2> kPath{{-3, 1}, {4, 6}, {0, 9}};

// The unused float keeps the signature that KindCase::read needs. From here on, plain World in
// this namespace means this function and hides the type, so the fixture has to declare its world
// member above this point.
Vec2 World(const SceneObject& o, float) {
    return o.Position();
}
Vec2 Local(const SceneObject& o, float) {
    return o.LocalPosition();
}
Vec2 Scale(const SceneObject& o, float) {
    return o.LocalScale();
}

// LocalMoveX expects (5, 2) because y must keep its starting 2, and the punches expect the values
// they started from. The last lambda turns case names into test names, so each must be unique and
// hold only characters that are valid in an identifier.
INSTANTIATE_TEST_SUITE_P(
    All, TweenKinds,
    ::testing::Values(KindCase{"Value",
                               [](SceneObject&, float& v) {
                                   return Tweens::Value(3, -7, 0.5f, [&v](float x) { v = x; });
                               },
                               [](const SceneObject&, float v) {
                                   return Vec2{v, 0};
                               },
                               {-7, 0}},
                      KindCase{"MoveTo",
                               [](SceneObject& o, float&) {
                                   return Tweens::MoveTo(o, {3, 4}, 0.5f);
                               },
                               World,
                               {3, 4}},
                      KindCase{"LocalMoveTo",
                               [](SceneObject& o, float&) {
                                   return Tweens::LocalMoveTo(o, {3, 4}, 0.5f);
                               },
                               Local,
                               {3, 4}},
                      KindCase{
                          "LocalMoveX",
                          [](SceneObject& o, float&) { return Tweens::LocalMoveX(o, 5, 0.5f); },
                          Local,
                          {5, 2}},
                      KindCase{"MovePath",
                               [](SceneObject& o, float&) {
                                   return Tweens::MovePath(o, kPath, 0.5f, PathKind::CatmullRom);
                               },
                               World,
                               {0, 9}},
                      KindCase{"LocalMovePath",
                               [](SceneObject& o, float&) {
                                   return Tweens::LocalMovePath(o, kPath, 0.5f, PathKind::Linear);
                               },
                               Local,
                               {0, 9}},
                      KindCase{"ScaleTo",
                               [](SceneObject& o, float&) {
                                   return Tweens::ScaleTo(o, {2, 3}, 0.5f);
                               },
                               Scale,
                               {2, 3}},
                      KindCase{"RotateTo",
                               [](SceneObject& o, float&) { return Tweens::RotateTo(o, 90, 0.5f); },
                               [](const SceneObject& o, float) {
                                   return Vec2{o.LocalRotation(), 0};
                               },
                               {90, 0}},
                      KindCase{"PunchPosition",
                               [](SceneObject& o, float&) {
                                   return Tweens::PunchPosition(o, {0.2f, 0.2f}, 0.5f);
                               },
                               Local,
                               {1, 2}},
                      KindCase{"PunchScale",
                               [](SceneObject& o, float&) {
                                   return Tweens::PunchScale(o, {0.5f, 0.5f}, 0.5f);
                               },
                               Scale,
                               {1, 1}}),
    [](const auto& info) { return info.param.name; });

// ---- timing ----

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    Tweens::Value(0, 100, 1, [&](float v) { value = v; });
    Advance(0.5f);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, hence 75; a linear default would give 50.
    EXPECT_FLOAT_EQ(value, 75);
}

TEST_F(TweenTest, ATweenCreatedBeforeAnUpdateRunsInIt) {
    // Starting at -1 tells a setter that was never called apart from one that was called with 0.
    float value = -1;
    Linear(value);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartIsReadWhenItBegins) {
    object.SetPosition({0, 0});
    int completions = 0;
    Tweens::MoveTo(object, {10, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++completions;
    });
    Advance(0.25f);
    EXPECT_EQ(object.Position(), (Vec2{0, 0}));
    object.SetPosition({2, 0});  // moved by something else during the delay
    Advance(0.75f);
    // One second has passed, half of it delay, so the move is halfway from 2 to 10, which is 6.
    // Had the start been read at creation, the result would be 5.
    EXPECT_FLOAT_EQ(object.Position().x, 6);
    Advance(0.5f - kStep);
    EXPECT_EQ(completions, 0);
    Advance(kStep);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object.Position(), (Vec2{10, 0}));
}

TEST_F(TweenTest, StoppedGameTimeHoldsScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    Linear(scaled);
    const Tween popup = Linear(unscaled).SetUnscaledTime();
    // The first argument is scaled game time and the second is real time, so this is a stopped
    // game for one real second.
    for (int i = 0; i < 4; ++i) tweens.Update(0, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FALSE(popup.IsActive());
}

TEST_F(TweenTest, PerTweenTimeScaleSpeedsUpEvenMidway) {
    float value = 0;
    const Tween tween = Linear(value);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.SetTimeScale(3);
    Advance(0.125f);
    // The new scale applies only to time still to come: 0.25 + 0.125 * 3 = 0.625. Scaling the time
    // already spent as well would give 1.125 and end the tween here.
    EXPECT_FLOAT_EQ(value, 0.625f);
    Advance(0.125f);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PausedTweenIsActiveButNotPlaying) {
    float value = 0;
    const Tween tween = Linear(value);
    Advance(0.25f);
    tween.Pause();
    Advance(0.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    Advance(0.25f);
    // The half second spent paused does not count, so only 0.25 + 0.25 has been played.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// ---- loops ----

struct LoopCase {
    int loops;
    LoopType type;
    // The value after 1.25 seconds. Restart begins again from 0 and shows 0.25, while yoyo is on
    // its way back and shows 1 - 0.25 = 0.75.
    float quarterIntoSecondLoop;
    // Restart ends at 1. Yoyo ends at 1 after an odd number of loops and at 0 after an even
    // number, since its last loop then runs backwards.
    float endValue;

    friend void PrintTo(const LoopCase& c, std::ostream* os) {
        *os << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " loops";
    }
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, RunEveryLoopThenCompleteOnce) {
    const LoopCase c = GetParam();
    float value = 0;
    int completions = 0;
    Linear(value).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    Advance(1.25f);
    EXPECT_FLOAT_EQ(value, c.quarterIntoSecondLoop);
    // Stops one frame before the end. With three loops this is 111 frames after the first 80, or
    // 191 of 192.
    Advance(static_cast<float>(c.loops) - 1.25f - kStep);
    EXPECT_EQ(completions, 0);
    Advance(kStep);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.endValue);
    Advance(2);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoops,
                         ::testing::Values(LoopCase{3, LoopType::Restart, 0.25f, 1},
                                           LoopCase{2, LoopType::Yoyo, 0.75f, 0},
                                           LoopCase{3, LoopType::Yoyo, 0.75f, 1}),
                         [](const auto& info) {
                             // Builds names such as Restart3 and Yoyo2; two rows with the same
                             // type and loop count would clash.
                             const char* type =
                                 info.param.type == LoopType::Yoyo ? "Yoyo" : "Restart";
                             return type + std::to_string(info.param.loops);
                         });

TEST_F(TweenTest, EndlessYoyoNeverCompletesUntilKilledWithCompletion) {
    float value = 0;
    int completions = 0;
    const Tween tween =
        Linear(value).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // A loop count of -1 sets no end. After 101 whole loops the next one runs backwards, so a
    // quarter of the way in the value is 0.75.
    Advance(101.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(value, 0.75f, 1e-4);
    tween.Kill(true);
    // Completing an endless yoyo lands on the end value of the tween, 1, even though the current
    // loop was heading for 0.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
}

// ---- killing ----

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsTheCallback) {
    float value = 0;
    int completions = 0;
    const Tween tween = Linear(value).OnComplete([&] { ++completions; });
    Advance(0.5f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Advance(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    float value = 0;
    int completions = 0;
    const Tween tween = Linear(value).OnComplete([&] { ++completions; });
    Advance(0.5f);
    tween.Kill(true);
    // The first call has already ended the tween, so the second finds nothing to complete and the
    // callback count stays at one.
    tween.Kill(true);
    Advance(1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingATweenThatNeverRanStartsItFromTheObject) {
    object.SetPosition({1, 1});
    const Tween tween = Tweens::MoveTo(object, {5, 5}, 1).SetDelay(2);
    // No update has run and the delay is still pending, so the kill itself has to begin the tween
    // before it can write the end position.
    tween.Kill(true);
    EXPECT_EQ(object.Position(), (Vec2{5, 5}));
}

TEST_F(TweenTest, KillByTargetLeavesOtherObjectsAlone) {
    SceneObject& other = world.CreateObject("other");
    const Tween move = Tweens::MoveTo(object, {4, 0}, 1);
    const Tween scale = Tweens::ScaleTo(object, {3, 3}, 1);
    const Tween otherMove = Tweens::MoveTo(other, {4, 0}, 1);
    Advance(0.25f);
    // Neither tween was given a target explicitly; the object they act on serves as the target.
    // Passing true makes both jump to their end values.
    Tweens::Kill(object, true);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(otherMove.IsActive());
    EXPECT_EQ(object.Position(), (Vec2{4, 0}));
    EXPECT_EQ(object.LocalScale(), (Vec2{3, 3}));
}

TEST_F(TweenTest, KillAllStopsEverything) {
    float a = 0, b = 0;
    const Tween first = Linear(a), second = Linear(b);
    Advance(0.25f);
    Tweens::KillAll();
    Advance(0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    // KillAll leaves values where they were and does not complete anything, so this stays at a
    // quarter.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// ---- callbacks that reach back into the manager ----

TEST_F(TweenTest, ASetterMayKillItsOwnTween) {
    int calls = 0, completions = 0;
    // Declared before the tween exists so that the setter can capture the handle by reference. The
    // handle is empty until the assignment, so the setter must first run in an update: an earlier
    // call could not kill anything and would make two calls.
    Tween tween;
    tween = Tweens::Value(0, 1, 1, [&](float) {
                ++calls;
                tween.Kill();
            }).OnComplete([&] { ++completions; });
    Advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ASetterMayCompleteItsOwnTween) {
    float last = 0;
    int completions = 0;
    Tween tween;
    tween = Tweens::Value(0, 1, 1, [&](float v) {
                last = v;
                // Completing from inside the setter calls the setter again with 1, which asks for
                // completion once more. That inner request must do nothing, or the calls would
                // never end. last is written before the kill, so the nested call leaves 1 in it.
                tween.Kill(true);
            }).OnComplete([&] { ++completions; });
    Advance(1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ACompletionMayKillATweenLaterInTheSameUpdate) {
    float later = 0;
    int laterCompletions = 0;
    Tween second;
    // Created before second, so it takes its turn first in each update. The lambda reads second
    // when it runs, by which time the handle has been assigned.
    Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete([&] { second.Kill(); });
    second = Linear(later).OnComplete([&] { ++laterCompletions; });
    Advance(0.25f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FLOAT_EQ(later, 0.25f - kStep);  // the kill came before its turn in the last update
    Advance(1);
    EXPECT_EQ(laterCompletions, 0);
}

TEST_F(TweenTest, ACompletionMayCompleteAnotherTweenOnlyOnce) {
    float other = 0;
    int otherCompletions = 0;
    Tween second;
    Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete([&] { second.Kill(true); });
    second = Linear(other).OnComplete([&] { ++otherCompletions; });
    // Runs past the moment when second would have ended by itself, so a second completion would be
    // counted.
    Advance(2);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(otherCompletions, 1);
}

TEST_F(TweenTest, ATweenStartedFromACompletionBeginsNextUpdate) {
    float next = -1;
    Tween chained;
    Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete([&] { chained = Linear(next); });
    Advance(0.25f);
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(next, -1);  // not run in the update that created it
    Advance(0.25f);
    // Exactly 16 frames have been played. Running in the frame of its creation would make it 17,
    // or 0.265625.
    EXPECT_FLOAT_EQ(next, 0.25f);
}

TEST_F(TweenTest, KillAllFromASetterStopsTheRest) {
    float a = 0, b = 0;
    Linear(a);
    Tweens::Value(0, 1, 1, [](float v) {
        // Linear ease makes v reach 0.5 in frame 32. The tween for a, created earlier, has already
        // run in that frame and shows 0.5, while the one for b has not and stays at 31 frames.
        if (v >= 0.5f) Tweens::KillAll();
    }).SetEase(Ease::Linear);
    Linear(b);
    Advance(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f - kStep);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AnUpdateAskedForFromACallbackIsIgnored) {
    float other = 0;
    int completions = 0;
    Linear(other);
    const Tween tween = Tweens::Value(0, 1, 1, [](float) {}).OnComplete([&] {
        ++completions;
        // If this nested call were carried out, the other tween would jump to 0.5.
        tweens.Update(0.5f, 0.5f);
    });
    tween.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other, 0);
    Advance(0.25f);
    // Normal updates work again afterwards, so the refusal lasts only as long as the callback.
    EXPECT_FLOAT_EQ(other, 0.25f);
}

// ---- targets and handles ----

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    SceneObject& doomed = world.CreateObject("doomed");
    int completions = 0, setterCalls = 0;
    const Tween move = Tweens::MoveTo(doomed, {5, 0}, 1).OnComplete([&] { ++completions; });
    // A value tween has no object of its own, so SetTarget is what ties its life to doomed.
    const Tween value =
        Tweens::Value(0, 1, 1, [&](float) { ++setterCalls; }).SetTarget(doomed).OnComplete([&] {
            ++completions;
        });
    Advance(0.25f);
    const int callsBefore = setterCalls;
    world.DestroyImmediate(doomed);
    // The target is gone, so even a completing kill must neither move it nor call back.
    move.Kill(true);
    Advance(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusedItsSlot) {
    float first = 0, second = 0;
    const Tween old = Linear(first, 0.25f);
    Advance(0.5f);
    const Tween fresh = Linear(second);
    old.Kill();
    // Each call on the old handle would show in the new tween if it got through: the kill would
    // end it, InQuad would give 0.25 at half time, and a time scale of 0 would hold it at 0.
    old.SetEase(Ease::InQuad).SetTimeScale(0);
    Advance(0.5f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, HandlesAreSafeWithoutATween) {
    // A default handle refers to no tween, so calls on it do nothing and both queries return
    // false.
    const Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
}

TEST_F(TweenTest, WithoutAManagerNothingStartsAndTheLogSaysSo) {
    std::vector<std::string> errors;
    const int observer = AddLogObserver([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    float value = 0;
    const Tween running = Linear(value);
    TweenManager::SetCurrent(nullptr);
    const Tween tween = Tweens::MoveTo(object, {1, 1}, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(running.IsActive());  // handles reach only the current manager
    // Only the attempt to start a tween logs an error; asking a handle about its state does not.
    EXPECT_EQ(errors.size(), 1u);
    // The observer writes to a local vector, so it must be removed before that vector goes out of
    // scope.
    RemoveLogObserver(observer);
}

// ---- paths and punches under the manager ----

TEST_F(TweenTest, PathStartsFromWhereTheObjectIs) {
    object.SetPosition({0, 3});
    const std::vector<Vec2> points{{0, 0}, {4, 0}};
    // Linear ease makes half the time half the length. The default out-quad would cover 5.25 of
    // the 7 units and put x at 2.25.
    Tweens::MovePath(object, points, 1, PathKind::Linear).SetEase(Ease::Linear);
    Advance(0.5f);  // half of the 7 units: all 3 down, then 0.5 along
    EXPECT_NEAR(object.Position().x, 0.5f, 1e-5);
    EXPECT_NEAR(object.Position().y, 0, 1e-5);
}

TEST_F(TweenTest, PunchShakesAroundTheStartThenReturns) {
    object.SetLocalPosition({1, 2});
    Tweens::PunchPosition(object, {0.2f, 0.2f}, 1, 10, 1);
    float farthest = 0;
    // Samples every frame because the punch ends where it began, so only the peak shows that
    // anything moved. The limit is the length of the punch vector, about 0.283.
    for (int i = 0; i < 64; ++i) {
        tweens.Update(kStep, kStep);
        farthest = std::max(farthest, Vec2::Distance(object.LocalPosition(), {1, 2}));
    }
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, (Vec2{0.2f, 0.2f}.Length() + 1e-5f));
    EXPECT_EQ(object.LocalPosition(), (Vec2{1, 2}));
}

}  // namespace
