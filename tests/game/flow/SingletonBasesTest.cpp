/*
 * Compares the singleton bases by how each finds its instance, what it does when there is none,
 * and whether the instance outlives its scene. Free kinds look in the world and create an object
 * if needed, bind kinds expect one placed in a scene, resources kinds build from a template, and
 * NewSingleton only searches. Small probe classes, one or more per base, are placed or requested
 * in nearly empty scenes. Log captures then confirm both the messages and their absence, and world
 * counts reveal duplicates that Instance() would hide.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/Harness.h"
#include "game/flow/NewSingleton.h"
#include "game/flow/Singleton.h"
#include "game/flow/SingletonBind.h"
#include "game/flow/SingletonFree.h"
#include "game/flow/SingletonResources.h"

namespace flow_test {

// Being a template gives each probe class its own counter; a plain base would make them share one.
template <typename T>
class Counted {
  public:
    static inline int awakes = 0;
};

class FreeAliveProbe : public SingletonFreeAlive<FreeAliveProbe>, public Counted<FreeAliveProbe> {
  protected:
    void OnAwake() override { ++awakes; }
};

class BindAliveProbe : public SingletonBindAlive<BindAliveProbe>, public Counted<BindAliveProbe> {
  protected:
    void OnAwake() override { ++awakes; }
};

class BindProbe : public SingletonBind<BindProbe> {};
// A separate type from BindProbe, so the reports counted for it are not affected by lookups in
// another test.
class AbsentBindProbe : public SingletonBind<AbsentBindProbe> {};
class FreeProbe : public SingletonFree<FreeProbe> {};
class ResourcesProbe : public SingletonResourcesAlive<ResourcesProbe> {};
// Its template is registered without the component, while the next class has no template at all:
// two different ways to fail.
class WrongResourcesProbe : public SingletonResources<WrongResourcesProbe> {};
class UnregisteredProbe : public SingletonResources<UnregisteredProbe> {};
class LookupProbe : public NewSingleton<LookupProbe> {};

class PlainProbe : public Singleton<PlainProbe> {
  public:
    int initializeCalls = 0;
    void Initialize() override {
        // The base version has to run too, since the test also asks the base whether it is
        // initialized.
        Singleton::Initialize();
        ++initializeCalls;
    }
};

}  // namespace flow_test

namespace {

using namespace flow_test;
using ::testing::ElementsAre;

class SingletonBasesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static counters outlive the harness, so each test has to start them from zero.
        FreeAliveProbe::awakes = 0;
        BindAliveProbe::awakes = 0;
        h.Scenes().Register({0, "Tests/Flow/Empty", [](engine::World&) {}});
        h.Scenes().Register(
            {1, "Tests/Flow/Other", [](engine::World& w) { w.CreateObject("Bg"); }});
        h.LoadScene(0);
    }

    // Counts the components themselves, so a leftover duplicate is seen even when Instance()
    // returns the right one.
    template <typename T>
    size_t CountInWorld() {
        return h.GetWorld().FindComponents<T>(true).size();
    }

    engine::testing::Harness h;
};

TEST_F(SingletonBasesTest, PlainSingletonIsMadeOnceAndInitialized) {
    PlainProbe& first = PlainProbe::Instance();
    EXPECT_EQ(&PlainProbe::Instance(), &first);
    // Two calls to Instance() have been made by now, but only the first one initializes.
    EXPECT_EQ(first.initializeCalls, 1);
    EXPECT_TRUE(first.Initialized());
}

TEST_F(SingletonBasesTest, FreeAliveInAnEmptySceneIsMadeOnceAndKept) {
    engine::testing::LogCapture log;
    FreeAliveProbe* probe = FreeAliveProbe::Instance();
    ASSERT_NE(probe, nullptr);
    // The object takes the bare class name, while the log line below carries the namespace as
    // well.
    EXPECT_EQ(probe->Object().Name(), "FreeAliveProbe");
    EXPECT_EQ(FreeAliveProbe::Instance(), probe);
    h.LoadScene(1);
    EXPECT_EQ(FreeAliveProbe::Instance(), probe);
    EXPECT_EQ(CountInWorld<FreeAliveProbe>(), 1u);
    // Creation, repeated lookups and a scene load together wake the probe once.
    EXPECT_EQ(FreeAliveProbe::awakes, 1);
    EXPECT_THAT(log.Lines(), ElementsAre("[Singleton] Class flow_test::FreeAliveProbe not found! "
                                         "Create empty instance"));
}

TEST_F(SingletonBasesTest, FreeWithoutAliveGoesWithItsScene) {
    // Held weakly, because the load destroys the object and a plain pointer could not show that.
    engine::Weak<FreeProbe> probe = FreeProbe::Instance();
    h.LoadScene(1);
    EXPECT_FALSE(probe);
}

TEST_F(SingletonBasesTest, FreeFindsTheSceneObjectBeforeMakingOne) {
    auto* placed = h.GetWorld().CreateObject("Placed").AddComponent<FreeProbe>();
    engine::testing::LogCapture log;
    EXPECT_EQ(FreeProbe::Instance(), placed);
    // An empty log proves the placed object was found, since creating one is always announced in
    // these tests.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonBasesTest, SecondBindAliveObjectFromALaterSceneIsRejected) {
    // Two scenes that each bring their own probe, under different object names, so it is clear
    // afterwards which one survived.
    for (int index : {2, 3})
        h.Scenes().Register(
            {index, "Tests/Flow/Sound" + std::to_string(index), [index](engine::World& w) {
                 w.CreateObject("Sound" + std::to_string(index)).AddComponent<BindAliveProbe>();
             }});
    h.LoadScene(2);
    BindAliveProbe* first = BindAliveProbe::Instance();
    ASSERT_NE(first, nullptr);

    // Opened after the first scene has loaded, so the single line can only come from the second
    // object.
    engine::testing::LogCapture log;
    h.LoadScene(3);
    EXPECT_THAT(log.Lines(),
                ElementsAre("[MonoSingleton] Class flow_test::BindAliveProbe is initialized "
                            "multiple times"));
    EXPECT_EQ(BindAliveProbe::Instance(), first);
    EXPECT_EQ(CountInWorld<BindAliveProbe>(), 1u);
    // The whole object goes, not just its component.
    EXPECT_EQ(h.GetWorld().FindObject("Sound3"), nullptr);
    // The rejected probe never reaches OnAwake, so a duplicate cannot run start-up work a second
    // time.
    EXPECT_EQ(BindAliveProbe::awakes, 1);
}

TEST_F(SingletonBasesTest, DuplicateInTheSameSceneIsRejectedSafely) {
    h.Scenes().Register({2, "Tests/Flow/Twice", [](engine::World& w) {
                             auto& a = w.CreateObject("A");
                             a.AddComponent<BindAliveProbe>();
                             auto& b = w.CreateObject("B");
                             b.AddComponent<BindAliveProbe>();
                             // A duplicate below another duplicate: removing B takes this child
                             // with it while the scene is still waking its objects.
                             w.CreateObject("Child", &b).AddComponent<BindAliveProbe>();
                         }});
    engine::testing::LogCapture log;
    h.LoadScene(2);
    // Two extra probes but one message, because Child is gone with B before it could be reported
    // itself.
    EXPECT_EQ(log.Count("is initialized multiple times"), 1);
    ASSERT_NE(BindAliveProbe::Instance(), nullptr);
    // The first one built keeps the role.
    EXPECT_EQ(BindAliveProbe::Instance()->Object().Name(), "A");
    EXPECT_EQ(CountInWorld<BindAliveProbe>(), 1u);
}

TEST_F(SingletonBasesTest, MissingBindIsNullAndIsSearchedAgainLater) {
    engine::testing::LogCapture log;
    EXPECT_EQ(BindProbe::Instance(), nullptr);
    EXPECT_THAT(log.Lines(), ElementsAre("[Singleton] Class flow_test::BindProbe must be added to "
                                         "scene before run!"));

    auto& world = h.GetWorld();
    auto* placed = world.CreateObject("Placed").AddComponent<BindProbe>();
    // The earlier null is not remembered, so an object placed later is found.
    EXPECT_EQ(BindProbe::Instance(), placed);
    // Destroys the instance that was just returned; the next lookup must notice that and search
    // again rather than hand back a dead pointer.
    world.DestroyImmediate(placed->Object());
    auto* replacement = world.CreateObject("Replacement").AddComponent<BindProbe>();
    EXPECT_EQ(BindProbe::Instance(), replacement);
}

TEST_F(SingletonBasesTest, MissingBindIsReportedOncePerAbsence) {
    const std::string missing =
        "[Singleton] Class flow_test::AbsentBindProbe must be added to scene before run!";
    engine::testing::LogCapture log;
    // Thirty lookups in a row, as code polling in each frame would make, produce a single message.
    for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(AbsentBindProbe::Instance(), nullptr);
    EXPECT_THAT(log.Lines(), ElementsAre(missing));

    auto& world = h.GetWorld();
    auto* placed = world.CreateObject("Placed").AddComponent<AbsentBindProbe>();
    // Finding an instance ends the absence, so the next time it is missing is reported anew.
    EXPECT_EQ(AbsentBindProbe::Instance(), placed);
    world.DestroyImmediate(placed->Object());
    for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(AbsentBindProbe::Instance(), nullptr);
    // Sixty failed lookups in two separate absences give two lines.
    EXPECT_THAT(log.Lines(), ElementsAre(missing, missing));
}

TEST_F(SingletonBasesTest, ResourcesSingletonComesFromItsTemplate) {
    EXPECT_EQ(ResourcesProbe::TemplatePath(), "Prefabs/ResourcesProbe/ResourcesProbe");
    // Registered under the path the class works out from its own name, before the first lookup
    // needs it.
    engine::Resources::RegisterTemplate(ResourcesProbe::TemplatePath(), [](engine::SceneObject& o) {
        o.AddComponent<ResourcesProbe>();
    });
    engine::testing::LogCapture log;
    ResourcesProbe* probe = ResourcesProbe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Object().Name(), "ResourcesProbe");
    h.LoadScene(1);
    // The copy made from the template survives the load, and the count below shows that no second
    // copy was made.
    EXPECT_EQ(ResourcesProbe::Instance(), probe);
    EXPECT_EQ(CountInWorld<ResourcesProbe>(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonBasesTest, ResourcesSingletonWithoutItsClassIsNull) {
    engine::Resources::RegisterTemplate(WrongResourcesProbe::TemplatePath(),
                                        [](engine::SceneObject& o) { o.SetTag("NoProbe"); });
    // Taken before the lookups, to show that a copy made from the unsuitable template is not left
    // in the world.
    const size_t objectsBefore = h.GetWorld().ObjectCount();
    engine::testing::LogCapture log;
    EXPECT_EQ(WrongResourcesProbe::Instance(), nullptr);
    EXPECT_EQ(UnregisteredProbe::Instance(), nullptr);
    // Both failures give the same kind of message, in the order of the lookups, whether the
    // template lacks the class or does not exist.
    EXPECT_THAT(log.Lines(), ElementsAre("[WrongResourcesProbe] Wrong resources path: "
                                         "Prefabs/WrongResourcesProbe/WrongResourcesProbe!",
                                         "[UnregisteredProbe] Wrong resources path: "
                                         "Prefabs/UnregisteredProbe/UnregisteredProbe!"));
    EXPECT_EQ(h.GetWorld().ObjectCount(), objectsBefore);
}

TEST_F(SingletonBasesTest, NewSingletonOnlyLooks) {
    engine::testing::LogCapture log;
    // Unlike the free and bind kinds, a failed lookup here creates nothing and, as the last check
    // shows, logs nothing.
    EXPECT_EQ(LookupProbe::Instance(), nullptr);
    EXPECT_EQ(CountInWorld<LookupProbe>(), 0u);
    auto* placed = h.GetWorld().CreateObject("Ads").AddComponent<LookupProbe>();
    // The earlier miss does not stick, so the object added since is returned.
    EXPECT_EQ(LookupProbe::Instance(), placed);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
