/*
 * Registers two scenes that each build one marked object and checks what loading does to the
 * world. Loading a scene removes the objects of the one before, except those marked persistent. An
 * asynchronous load moves on with stepped frames and swaps the scenes only once activation is
 * allowed. An unknown index logs a message and leaves the world as it was.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"

namespace {

class Marker : public engine::Component {};

class SceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int index : {0, 1}) {
            harness.Scenes().Register(
                {index, "Scenes/" + std::to_string(index), [index](engine::World& w) {
                     // The index is captured by value because the builder runs at load time, long
                     // after the loop variable is gone.
                     w.CreateObject("scene" + std::to_string(index)).AddComponent<Marker>();
                 }});
        }
    }
    engine::testing::Harness harness;
    engine::World& world = harness.GetWorld();
};

TEST_F(SceneLoadTest, LoadReplacesLoadedScenesButKeepsPersistentObjects) {
    harness.LoadScene(0);
    auto& keeper = world.CreateObject("keeper");
    world.MarkPersistent(keeper);
    engine::Weak<engine::SceneObject> keeperHandle(&keeper);
    // Weak handles can be tested after the load, when a plain pointer to a removed object would
    // dangle.
    engine::Weak<engine::SceneObject> first(world.FindObject("scene0"));
    ASSERT_TRUE(first);
    harness.LoadScene(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(keeperHandle);
    EXPECT_NE(world.FindObject("scene1"), nullptr);
    EXPECT_EQ(harness.Scenes().ActiveScene().buildIndex, 1);
}

TEST_F(SceneLoadTest, ChildLeavingAPersistentParentBelongsToTheLoadedScene) {
    harness.LoadScene(0);
    auto& keeper = world.CreateObject("keeper");
    world.MarkPersistent(keeper);
    auto& child = world.CreateObject("child", &keeper);
    engine::Weak<engine::SceneObject> childHandle(&child);
    // Persistence is not kept by a child that leaves: once detached it belongs to the loaded scene
    // and goes with it at the next load.
    child.SetParent(nullptr);
    harness.LoadScene(1);
    EXPECT_FALSE(childHandle);
}

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    harness.LoadScene(0);
    auto load = harness.Scenes().LoadSceneAsync(1);
    load->allowSceneActivation = false;
    float previous = 0;
    for (int i = 0; i < harness.Scenes().loadFrames; ++i) {
        harness.Step();
        EXPECT_GT(load->Progress(), previous);
        previous = load->Progress();
    }
    // Further frames do not push a held load past 0.9, and the old scene stays in place.
    harness.Step(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_NE(world.FindObject("scene0"), nullptr);
    bool completed = false;
    load->onCompleted = [&] { completed = true; };
    // One frame after release is enough for the swap, the done flag and the callback.
    load->allowSceneActivation = true;
    harness.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.FindObject("scene0"), nullptr);
    EXPECT_NE(world.FindObject("scene1"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedAndNothingChanges) {
    harness.LoadScene(0);
    engine::testing::LogCapture log;
    EXPECT_FALSE(harness.Scenes().LoadScene(7));
    // A refused asynchronous load still returns an object, already done, so code that waits on it
    // does not hang. With the plain load above, that makes two log lines.
    auto load = harness.Scenes().LoadSceneAsync(9);
    EXPECT_TRUE(load->IsDone());
    harness.Step();
    EXPECT_NE(world.FindObject("scene0"), nullptr);
    EXPECT_EQ(log.Count("No scene with build index"), 2);
}

}  // namespace
