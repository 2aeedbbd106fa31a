/*
 * Checks the object pool: making copies ahead of time, handing them out, taking them back, and
 * keeping them across scene loads. Copies wait switched off as children of the PoolManager object,
 * so the tests read the pool's state by counting those children by name. A probe component on both
 * templates records what a copy sees at the moment it is switched on. Weak references show whether
 * a recycled object was kept or destroyed, usually after one step, since destruction lands later
 * than the call. Further fixtures add scenes with their own managers to check start-up pools and
 * how a later manager merges into the first.
 */
#include "game/flow/PoolManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/flow/ObjectPoolExtensions.h"

namespace {

// Remembers where its object stood when it was switched on.
class PooledProbe : public engine::Component {
  public:
    // Shared by all probes and outlives a test, so SetUp puts it back to zero.
    static inline int created = 0;
    engine::SceneObject* parentAtActivation = nullptr;
    engine::Vec2 positionAtActivation;

  protected:
    void OnCreate() override { ++created; }
    // Reads the placement inside the hook, so a copy that was switched on first and moved
    // afterwards would be caught with the old values.
    void OnActivate() override {
        parentAtActivation = Object().Parent();
        positionAtActivation = Object().LocalPosition();
    }
};

engine::Template& EggTemplate() {
    // The static reference registers the template once per process. Tests therefore share it, and
    // a change to its active flag lasts until SetUp restores it.
    static engine::Template& tpl = engine::Resources::RegisterTemplate(
        "Tests/Flow/Pool/Egg", [](engine::SceneObject& o) { o.AddComponent<PooledProbe>(); });
    return tpl;
}

engine::Template& DotTemplate() {
    static engine::Template& tpl = engine::Resources::RegisterTemplate(
        "Tests/Flow/Pool/Dot", [](engine::SceneObject& o) { o.AddComponent<PooledProbe>(); });
    return tpl;
}

class PoolManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EggTemplate().active = true;
        DotTemplate().active = true;
        PooledProbe::created = 0;
        h.Scenes().Register(
            {0, "Tests/Flow/PoolA", [](engine::World& w) { w.CreateObject("Board"); }});
        h.Scenes().Register(
            {1, "Tests/Flow/PoolB", [](engine::World& w) { w.CreateObject("Board"); }});
        h.LoadScene(0);
    }

    // Asking for the instance creates the manager when there is none, so this helper works before
    // any pool exists.
    static engine::SceneObject& Manager() { return PoolManager::Instance()->Object(); }

    // Copies waiting in the manager, by name.
    static int Waiting(const std::string& name) {
        int count = 0;
        // Copies that are handed out have either left the manager or are switched on, so neither
        // test counts them as waiting.
        for (auto* child : Manager().Children())
            if (child->Name() == name && !child->ActiveSelf()) ++count;
        return count;
    }

    // Looked up afresh at each call, because every scene here builds its own Board and a kept
    // pointer would dangle after a load.
    engine::SceneObject* Board() { return h.GetWorld().FindObject("Board"); }

    engine::testing::Harness h;
    engine::Template* egg = &EggTemplate();
    engine::Template* dot = &DotTemplate();
};

TEST_F(PoolManagerTest, MissingManagerIsCreatedOnceAndSurvivesSceneLoads) {
    engine::testing::LogCapture log;
    PoolManager* manager = PoolManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Object().Name(), "PoolManager");
    h.LoadScene(1);
    EXPECT_EQ(PoolManager::Instance(), manager);
    // Exactly one line: neither the lookup after the load nor the load itself made a second
    // manager.
    EXPECT_THAT(log.Lines(), ::testing::ElementsAre(
                                 "[Singleton] Class PoolManager not found! Create empty instance"));
}

TEST_F(PoolManagerTest, CreatePoolMakesSwitchedOffCopiesAndKeepsTheTemplateState) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "active template" : "inactive template");
        // Each round uses a different template, since a second CreatePool on the same one would
        // find its pool and do nothing.
        engine::Template* tpl = active ? egg : dot;
        tpl->active = active;
        CreatePool(tpl, 3);
        EXPECT_EQ(tpl->active, active);
        // A copy is named after the last part of the template path, so "Tests/Flow/Pool/Egg" is
        // counted as "Egg".
        EXPECT_EQ(Waiting(tpl->path.substr(tpl->path.rfind('/') + 1)), 3);
        // The pool exists already, so the larger size is ignored and three copies remain.
        CreatePool(tpl, 50);
        EXPECT_EQ(Waiting(tpl->path.substr(tpl->path.rfind('/') + 1)), 3);
    }
    // Six copies exist and none has run OnCreate, so even the active template's copies were never
    // switched on while being made.
    EXPECT_EQ(PooledProbe::created, 0);
}

TEST_F(PoolManagerTest, EmptyPoolRecordsItsFirstCopyAndKeepsItOnRecycle) {
    // Without a size the pool starts with no copies, so the first Spawn has to build one and
    // record it as the pool's own.
    CreatePool(egg);
    engine::SceneObject* first = Spawn(egg, Board());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    engine::Weak<engine::SceneObject> kept = first;
    Recycle(first);
    // A step lets a pending destroy take effect; without it the weak reference could still look
    // alive for a doomed object.
    h.Step();
    ASSERT_TRUE(kept);
    EXPECT_EQ(first->Parent(), &Manager());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(Spawn(egg, Board()), first);
}

TEST_F(PoolManagerTest, RecycledCopyComesBackWhereAskedAndSwitchedOn) {
    CreatePool(egg, 1);
    auto& shooter = h.GetWorld().CreateObject("Shooter");
    shooter.SetLocalPosition({5, 5});
    // The first use leaves another parent, another position and a 30 degree turn behind, so
    // anything not reset by the next Spawn would show.
    engine::SceneObject* copy = PoolManager::Spawn(egg, Board(), {1, 2}, 30.0f);
    Recycle(copy);

    // No angle is given, so the old 30 degrees must return to 0. The position is local to the
    // shooter at (5, 5): adding (3, -4) gives the world position (8, 1) checked below.
    EXPECT_EQ(Spawn(egg, &shooter, {3, -4}), copy);
    EXPECT_EQ(copy->Parent(), &shooter);
    EXPECT_EQ(copy->LocalPosition(), engine::Vec2(3, -4));
    EXPECT_EQ(copy->LocalRotation(), 0.0f);
    EXPECT_EQ(copy->Position(), engine::Vec2(8, 1));
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // Its hooks saw it already in place.
    auto* probe = copy->GetComponent<PooledProbe>();
    EXPECT_EQ(probe->parentAtActivation, &shooter);
    EXPECT_EQ(probe->positionAtActivation, engine::Vec2(3, -4));
}

TEST_F(PoolManagerTest, SpawnWithoutParentPlacesAtWorldPositionInTheLoadedScene) {
    CreatePool(egg, 1);
    // Egg comes out of a pool and dot has none, so the same rules are checked for a reused copy
    // and for a newly made one.
    for (engine::Template* tpl : {egg, dot}) {
        SCOPED_TRACE(tpl->path);
        engine::SceneObject* copy = Spawn(tpl, nullptr, {3, -2});
        EXPECT_EQ(copy->Parent(), nullptr);
        EXPECT_EQ(copy->Position(), engine::Vec2(3, -2));
        // A pooled copy waited under the manager, which outlives scenes, so it has to be moved
        // into the active scene to be unloaded with it.
        EXPECT_EQ(copy->Scene(), h.Scenes().ActiveScene().id);
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_EQ(copy->GetComponent<PooledProbe>()->parentAtActivation, nullptr);
    }
}

TEST_F(PoolManagerTest, HandsOutOldestFirst) {
    CreatePool(egg, 2);
    engine::SceneObject* a = Spawn(egg, Board());
    engine::SceneObject* b = Spawn(egg, Board());
    // Returned in the opposite order to the hand-out, so the result tells a queue from a stack: b
    // went back first and comes out first.
    Recycle(b);
    Recycle(a);
    EXPECT_EQ(Spawn(egg, Board()), b);
    EXPECT_EQ(Spawn(egg, Board()), a);
}

TEST_F(PoolManagerTest, DestroyedPooledCopiesAreSkipped) {
    CreatePool(egg, 3);
    // A separate vector keeps the three pointers in order while the manager's own list of children
    // shrinks.
    std::vector<engine::SceneObject*> waiting = Manager().Children();
    h.GetWorld().DestroyImmediate(*waiting[0]);
    h.GetWorld().DestroyImmediate(*waiting[1]);
    // Two dead entries stand ahead of the live one, and Spawn has to pass over both to reach it.
    EXPECT_EQ(Spawn(egg, Board()), waiting[2]);
    engine::SceneObject* fresh = Spawn(egg, Board());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    // The new copy is recorded too: it goes back to the pool.
    Recycle(fresh);
    h.Step();
    // Only the fresh copy waits: the third original is still handed out under the Board.
    EXPECT_EQ(Waiting("Egg"), 1);
}

TEST_F(PoolManagerTest, RecycleDestroysWhatNoPoolHandedOut) {
    const struct {
        const char* name;
        // Builds the object when its case runs, so the first two cases run before any egg pool
        // exists and the last one creates it.
        std::function<engine::SceneObject*()> make;
    } cases[] = {
        {"copy of a template without a pool", [this] { return Spawn(dot, Board()); }},
        {"object made elsewhere", [this] { return &h.GetWorld().CreateObject("Label"); }},
        {"copy recycled twice",
         [this] {
             CreatePool(egg, 1);
             engine::SceneObject* copy = Spawn(egg, Board());
             // This is the first return; the loop below makes the second, when the copy already
             // waits in the pool.
             Recycle(copy);
             return copy;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Weak<engine::SceneObject> obj = c.make();
        Recycle(obj.Get());
        // Doomed copies are never handed out again, not even before the destroy lands.
        EXPECT_NE(Spawn(egg, Board()), obj.Get());
        h.Step();
        EXPECT_FALSE(obj);
    }
}

TEST_F(PoolManagerTest, PoolsOutliveSceneLoads) {
    CreatePool(egg, 2);
    // One copy goes under the Board, which belongs to the scene, and the other stays under the
    // manager, so the load destroys just the first.
    engine::Weak<engine::SceneObject> handedOut = Spawn(egg, Board());
    engine::Weak<engine::SceneObject> waiting = Manager().Children().front();
    h.LoadScene(1);
    EXPECT_FALSE(handedOut);  // went with its scene
    ASSERT_TRUE(waiting);
    // A pool from the earlier scene still counts as existing, so asking for 50 adds nothing.
    CreatePool(egg, 50);
    EXPECT_EQ(Waiting("Egg"), 1);
    EXPECT_EQ(Spawn(egg, Board()), waiting.Get());
}

// A scene PoolManager with start-up pools, and later scenes that bring their own.
class StartupPoolTest : public PoolManagerTest {
  protected:
    void UseManagerScene(int index, StartupPoolMode mode, engine::Template* tpl, int size) {
        // The builder runs when the scene loads, so it captures its arguments by value. It fills
        // in the mode and the list after AddComponent, and start-up pools can only be made once
        // that is done.
        h.Scenes().Register(
            {index, "Tests/Flow/Pools" + std::to_string(index), [=](engine::World& w) {
                 auto* m = w.CreateObject("Pools").AddComponent<PoolManager>();
                 m->startupPoolMode = mode;
                 m->startupPools.push_back({size, tpl});
             }});
    }
};

TEST_F(StartupPoolTest, PoolsAreCreatedAtTheModesMoment) {
    const struct {
        StartupPoolMode mode;
        int afterLoad, afterFirstFrame;
    } cases[] = {
        {StartupPoolMode::WhenCreated, 2, 2},
        {StartupPoolMode::BeforeFirstFrame, 0, 2},
        {StartupPoolMode::CallManually, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Removes the manager of the previous case; otherwise the new one would be the later of
        // two and hand its list over.
        h.GetWorld().DestroyEverything();
        UseManagerScene(2, c.mode, egg, 2);
        h.Scenes().LoadScene(2);
        h.GetEngine().Scenes().Update();  // the load alone, before any frame logic
        EXPECT_EQ(Waiting("Egg"), c.afterLoad);
        h.Step();
        EXPECT_EQ(Waiting("Egg"), c.afterFirstFrame);
        // Creating them by hand supplies the two copies in the CallManually case and changes
        // nothing where they exist. The repeat shows that a second call is harmless in all three
        // modes.
        PoolManager::CreateStartupPools(*PoolManager::Instance());
        EXPECT_EQ(Waiting("Egg"), 2);
        PoolManager::CreateStartupPools(*PoolManager::Instance());
        EXPECT_EQ(Waiting("Egg"), 2);
    }
}

TEST_F(StartupPoolTest, LaterManagerHandsItsPoolsOverAndGoes) {
    h.GetWorld().DestroyEverything();
    UseManagerScene(2, StartupPoolMode::WhenCreated, egg, 2);
    UseManagerScene(3, StartupPoolMode::WhenCreated, dot, 3);
    UseManagerScene(4, StartupPoolMode::CallManually, dot, 4);
    h.LoadScene(2);
    PoolManager* first = PoolManager::Instance();

    // Opened after the first manager is in place, so only messages caused by later ones are
    // counted.
    engine::testing::LogCapture log;
    h.LoadScene(3);
    EXPECT_EQ(PoolManager::Instance(), first);
    EXPECT_EQ(h.GetWorld().FindComponents<PoolManager>(true).size(), 1u);
    EXPECT_EQ(log.Count("[MonoSingleton] Class PoolManager is initialized multiple times"), 1);
    EXPECT_EQ(Waiting("Egg"), 2);
    // The second manager is gone, yet its three copies wait under the first, which made them at
    // once.
    EXPECT_EQ(Waiting("Dot"), 3);

    h.LoadScene(4);
    // Scene 3's pool was made directly and never listed, so the list holds egg from scene 2 and
    // then dot with size 4 from scene 4, still to be created by hand.
    ASSERT_EQ(first->startupPools.size(), 2u);
    EXPECT_EQ(first->startupPools[1].template_, dot);
    EXPECT_EQ(first->startupPools[1].size, 4);
}

struct FirstModeCase {
    const char* name;
    StartupPoolMode mode;

    // Found by the test library through argument lookup, so a failing case is printed by name and
    // not as raw bytes.
    friend void PrintTo(const FirstModeCase& c, std::ostream* os) { *os << c.name; }
};

class LaterWhenCreatedTest : public StartupPoolTest,
                             public ::testing::WithParamInterface<FirstModeCase> {};

// Whenever the singleton's own pools are due, a later manager that makes its pools at once makes
// the singleton's still-pending ones as well as its own.
TEST_P(LaterWhenCreatedTest, MakesTheSingletonsListAndItsOwn) {
    h.GetWorld().DestroyEverything();
    UseManagerScene(2, GetParam().mode, egg, 2);
    UseManagerScene(3, StartupPoolMode::WhenCreated, dot, 3);
    h.LoadScene(2);
    PoolManager* first = PoolManager::Instance();

    h.LoadScene(3);
    EXPECT_EQ(PoolManager::Instance(), first);
    // In the CallManually case nobody asked for these pools, so the later manager's arrival is
    // what creates them.
    EXPECT_EQ(Waiting("Egg"), 2);
    EXPECT_EQ(Waiting("Dot"), 3);
    // The later manager's pool was made straight away, so it is not added to the singleton's list.
    ASSERT_EQ(first->startupPools.size(), 1u);
    EXPECT_EQ(first->startupPools[0].template_, egg);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFirstMode, LaterWhenCreatedTest,
    ::testing::Values(FirstModeCase{"WhenCreated", StartupPoolMode::WhenCreated},
                      FirstModeCase{"BeforeFirstFrame", StartupPoolMode::BeforeFirstFrame},
                      FirstModeCase{"CallManually", StartupPoolMode::CallManually}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
