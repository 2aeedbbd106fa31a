/*
 * Pins down when components receive their hooks: a Recorder appends name:hook strings to the
 * fixture's journal, and each test compares that with the expected order. Create and activate run
 * as soon as the object is active in its hierarchy, or at EndBuild if a build is open, while start
 * waits for a stepped frame. The remaining tests cover disabled components, weak handles, deferred
 * and immediate destruction, and component searches. Frames advance only when a test steps the
 * harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

namespace {

using engine::SceneObject;

// Writes every hook it receives into a shared journal.
class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    // Counted rather than journalled, so that stepping frames does not clutter the hook order the
    // tests compare.
    int frames = 0;

  protected:
    void OnCreate() override { Log("create"); }
    void OnActivate() override { Log("activate"); }
    void OnDeactivate() override { Log("deactivate"); }
    void OnStart() override { Log("start"); }
    void OnFrame() override { ++frames; }
    void OnDestroy() override { Log("destroy"); }

  private:
    void Log(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string>
        journal;  // outlives the harness: hooks still write while it shuts down
    engine::testing::Harness harness;
    // Members initialise in declaration order, so the harness has to stand above this reference
    // into it.
    engine::World& world = harness.GetWorld();
};

TEST_F(LifecycleTest, HooksRunInOrderOverAComponentsLife) {
    SceneObject& object = world.CreateObject("a");
    auto* recorder = object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:activate"}));
    // Start comes with the first of these two frames and is journalled once, however many frames
    // follow.
    harness.Step(2);
    EXPECT_EQ(recorder->frames, 2);
    object.SetActive(false);
    harness.Step();
    EXPECT_EQ(recorder->frames, 2) << "an inactive component gets no frames";
    // Reactivation journals a second activate but no second start. The deferred destroy then
    // deactivates the object before destroying it.
    object.SetActive(true);
    world.Destroy(object);
    harness.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:create", "a:activate", "a:start", "a:deactivate",
                                        "a:activate", "a:deactivate", "a:destroy"}));
}

TEST_F(LifecycleTest, BuildDefersHooksUntilFieldsAreSet) {
    // While the build is open, the objects count as inactive and their hooks are held back.
    // EndBuild then gives the parent both create and activate before the child gets its create.
    world.BeginBuild();
    SceneObject& parent = world.CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    world.EndBuild();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:create", "parent:activate", "child:create",
                                                 "child:activate"}));
}

TEST_F(LifecycleTest, ObjectCreatedUnderAnInactiveParentWaitsForActivation) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    EXPECT_TRUE(journal.empty()) << "nothing runs on an object that was never active";
    // The child's own active flag was never touched; it was held back only by its parent.
    // Activating the parent therefore brings it create and activate together.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:create", "child:activate"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentSkipsActivationButIsCreated) {
    SceneObject& object = world.CreateObject("a");
    object.SetActive(false);
    auto* recorder = object.AddComponent<Recorder>(journal, "a");
    // Disabled before the object is first active, so activating the object brings create alone.
    // Activate follows when the component is enabled, and start with the next frame.
    recorder->SetEnabled(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create"}));
    recorder->SetEnabled(true);
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:activate", "a:start"}));
}

TEST_F(LifecycleTest, WeakHandleEmptiesWhenDestroyedAtFrameEnd) {
    SceneObject& object = world.CreateObject("a");
    auto* recorder = object.AddComponent<Recorder>(journal, "a");
    engine::Weak<SceneObject> objectHandle(&object);
    // The component is never destroyed by name: its handle empties because its object goes.
    engine::Weak<Recorder> componentHandle(recorder);
    world.Destroy(object);
    EXPECT_TRUE(objectHandle) << "a deferred destroy keeps the object until the frame ends";
    harness.Step();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    engine::Weak<SceneObject> childHandle(&child);
    // The immediate form finishes inside the call, so the child's handle is empty and its destroy
    // hook journalled without a step.
    world.DestroyImmediate(parent);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(journal.back(), "child:destroy");
}

TEST_F(LifecycleTest, SearchSkipsInactiveObjectsUnlessAsked) {
    SceneObject& object = world.CreateObject("a");
    auto* recorder = object.AddComponent<Recorder>(journal, "a");
    object.SetActive(false);
    EXPECT_EQ(world.FindComponent<Recorder>(), nullptr);
    // Passing true includes inactive objects, so the Recorder that the plain search missed is
    // found.
    EXPECT_EQ(world.FindComponent<Recorder>(true), recorder);
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsNextFrame) {
    class Spawner : public engine::Component {
      public:
        explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}

      protected:
        void OnFrame() override {
            // AddComponent runs the newcomer's create and activate right here, in the middle of
            // the frame. Its start and first OnFrame wait for the next step, so frames goes from 0
            // to 1 over the two steps.
            if (!spawned_) Object().AddComponent<Recorder>(journal_, "late");
            spawned_ = true;
        }

      private:
        std::vector<std::string>& journal_;
        bool spawned_ = false;
    };
    world.CreateObject("a").AddComponent<Spawner>(journal);
    harness.Step();
    auto* late = world.FindComponent<Recorder>();
    // A fatal assertion, because the lines below dereference the pointer.
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->frames, 0) << "no frame in the frame it was added";
    harness.Step();
    EXPECT_EQ(late->frames, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:activate", "late:start"}));
}

}  // namespace

namespace {

// Destroys its own object as soon as it is created, like a rejected duplicate singleton.
class SelfDestroyer : public engine::Component {
  protected:
    void OnCreate() override { Object().GetWorld().DestroyImmediate(Object()); }
};

TEST_F(LifecycleTest, ObjectMayDestroyItselfFromItsOwnHooks) {
    world.BeginBuild();
    // SelfDestroyer is added ahead of the Recorder, so during EndBuild the object is gone before
    // the Recorder gets its create. That is why the journal holds no entry for second, not even a
    // destroy.
    SceneObject& doomed = world.CreateObject("doomed");
    doomed.AddComponent<SelfDestroyer>();
    doomed.AddComponent<Recorder>(journal, "second");
    SceneObject& after = world.CreateObject("after");
    after.AddComponent<Recorder>(journal, "after");
    engine::Weak<SceneObject> doomedHandle(&doomed);
    world.EndBuild();
    EXPECT_FALSE(doomedHandle) << "handles empty at once";
    EXPECT_EQ(journal, (std::vector<std::string>{"after:create", "after:activate"}));
    // The destroyed object has already left the count, before any frame is stepped.
    EXPECT_EQ(world.ObjectCount(), 1u);
    // A whole frame must still run after the destruction inside a hook, and the search must then
    // give the survivor's Recorder.
    harness.Step();
    EXPECT_EQ(world.FindComponent<Recorder>(), after.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, SearchDuringASceneBuildFindsLaterObjects) {
    class Seeker : public engine::Component {
      public:
        Recorder* found = nullptr;

      protected:
        // Runs inside EndBuild on the first object built, while its target sits on a later one.
        // The search must therefore see the whole build and not just the objects whose hooks have
        // already run.
        void OnCreate() override { found = Object().GetWorld().FindComponent<Recorder>(); }
    };
    world.BeginBuild();
    auto* seeker = world.CreateObject("first").AddComponent<Seeker>();
    auto* target = world.CreateObject("later").AddComponent<Recorder>(journal, "later");
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    world.EndBuild();
    EXPECT_EQ(seeker->found, target);
    // With this object gone, the Recorder added to hidden is the only one left, so a null result
    // can come only from skipping inactive objects.
    world.DestroyImmediate(*world.FindObject("later"));
    hidden.AddComponent<Recorder>(journal, "hidden");
    EXPECT_EQ(world.FindComponent<Recorder>(), nullptr) << "inactive objects stay hidden";
}

}  // namespace
