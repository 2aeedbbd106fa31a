/*
 * Checks how Loom carries actions from any thread to the main thread. Actions are queued through a
 * static call and run when the harness steps a frame, so the tests queue first, check that nothing
 * or only the expected part has run, and then step. The dispatcher is a component in the harness
 * world, which ties its life to that world, and Loom::Instance() is called before anything is
 * queued.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/testing/Harness.h"
#include "game/services/Loom.h"

namespace {

using ::testing::ElementsAre;

class LoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two scenes with nothing in them are enough, since only the change from one to the other
        // matters.
        h.Scenes().Register({0, "Tests/Loom/Empty", [](engine::World&) {}});
        h.Scenes().Register({1, "Tests/Loom/Other", [](engine::World&) {}});
        h.LoadScene(0);
    }

    engine::testing::Harness h;
};

TEST_F(LoomTest, InstanceMakesOneDispatcherThatSurvivesSceneLoadsOnceStarted) {
    Loom* loom = Loom::Instance();
    ASSERT_NE(loom, nullptr);
    EXPECT_EQ(loom->Object().Name(), "Loom");
    EXPECT_EQ(Loom::Instance(), loom);
    // A frame must pass before the scene changes, because the dispatcher is expected to survive a
    // load only once it has started.
    h.Step();
    h.LoadScene(1);
    EXPECT_EQ(Loom::Instance(), loom);
    EXPECT_EQ(h.GetWorld().FindComponents<Loom>(true).size(), 1u);
}

TEST_F(LoomTest, ActionsFromManyThreadsRunOnTheMainThreadInArrivalOrder) {
    Loom::Instance();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<int> ran;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([t, &ran, &ranOn] {
            for (int i = 0; i < kEach; ++i)
                Loom::QueueOnMainThread([t, i, &ran, &ranOn] {
                    // The number holds both sender and position: action 7 of thread 2 is 2 * 500 +
                    // 7 = 1007, and the check below gets them back as 1007 / 500 = 2 and 1007 %
                    // 500 = 7.
                    ran.push_back(t * kEach + i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    // All senders finish before the frame is stepped, so the full 2000 actions are waiting and a
    // single step must run them. The vectors need no lock because the actions run on one thread.
    for (auto& sender : senders) sender.join();
    EXPECT_TRUE(ran.empty());
    h.Step();
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
    // Each thread's actions keep their order, whatever the interleaving.
    std::vector<int> last(kThreads, -1);
    for (int value : ran) {
        const int thread = value / kEach, index = value % kEach;
        // The last index starts at -1, so a thread's first action must be 0. A lost, repeated or
        // swapped action breaks the chain.
        EXPECT_EQ(index, last[thread] + 1);
        last[thread] = index;
    }
    for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(LoomTest, AnActionQueuedByAnActionWaitsForTheNextFrame) {
    Loom::Instance();
    std::vector<std::string> ran;
    Loom::QueueOnMainThread([&] {
        ran.push_back("first");
        Loom::QueueOnMainThread([&] { ran.push_back("second"); });
    });
    Loom::QueueOnMainThread([&] { ran.push_back("third"); });
    h.Step();
    EXPECT_THAT(ran, ElementsAre("first", "third"));
    h.Step();
    EXPECT_THAT(ran, ElementsAre("first", "third", "second"));
}

TEST_F(LoomTest, ASecondDispatcherStaysIdle) {
    Loom* first = Loom::Instance();
    h.GetWorld().CreateObject("AnotherLoom").AddComponent<Loom>();
    int runs = 0;
    Loom::QueueOnMainThread([&] { ++runs; });
    // Two frames give the second dispatcher a chance to run the action again, or to take it over,
    // before the count is checked.
    h.Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Loom::Instance(), first);
}

TEST(LoomLifetimeTest, WhatIsQueuedWhenTheWorldEndsIsNotRunByTheNextOne) {
    // Declared outside both worlds, so the queued action would still have a valid counter if the
    // second world did run it.
    int runs = 0;
    {
        // The inner scope destroys the first world with the action still queued, since no frame
        // was stepped.
        engine::testing::Harness first;
        Loom::Instance();
        Loom::QueueOnMainThread([&] { ++runs; });
    }
    engine::testing::Harness second;
    Loom::Instance();
    second.Step();
    EXPECT_EQ(runs, 0);
}

}  // namespace
