/*
 * Checks how messages addressed by an object and a method name reach the receiver registered for
 * that pair, and what happens when there is none. Registering gives an id that later removes the
 * receiver, and sending tells whether somebody took the message. The registry is static and
 * outlives each test, so the tests remove what they register and the flood tests use names of
 * their own. Warnings are counted through a log capture, which has to exist before the messages
 * are sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/plugins/PluginMessages.h"
#include "engine/testing/Harness.h"

namespace {

using engine::PluginMessages;
using ::testing::ElementsAre;

TEST(PluginMessagesTest, DeliversToTheReceiverOfThatObjectAndMethod) {
    std::vector<std::string> got;
    const int a = PluginMessages::RegisterReceiver(
        "Obj", "onA", [&](const std::string& t) { got.push_back("A " + t); });
    const int b = PluginMessages::RegisterReceiver(
        "Obj", "onB", [&](const std::string& t) { got.push_back("B " + t); });
    // Sent in the opposite order to the registrations, so the result shows that the method name
    // picks the receiver. An empty text is delivered like any other.
    EXPECT_TRUE(PluginMessages::Send("Obj", "onB", "1-2"));
    EXPECT_TRUE(PluginMessages::Send("Obj", "onA", ""));
    EXPECT_THAT(got, ElementsAre("B 1-2", "A "));
    PluginMessages::UnregisterReceiver(a);
    PluginMessages::UnregisterReceiver(b);
}

TEST(PluginMessagesTest, UnknownOrUnregisteredReceiversGetNothingAndAWarning) {
    engine::testing::LogCapture log;
    int calls = 0;
    const int id =
        PluginMessages::RegisterReceiver("Obj", "on", [&](const std::string&) { ++calls; });
    PluginMessages::UnregisterReceiver(id);
    PluginMessages::UnregisterReceiver(id);  // twice is harmless
    EXPECT_FALSE(PluginMessages::Send("Obj", "on", "x"));
    EXPECT_FALSE(PluginMessages::Send("Other", "on", "x"));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(PluginMessages::HasReceiver("Obj", "on"));
    // One line for Obj.on and one for Other.on: the two failed sends go to different names, so
    // neither is held back as a repeat.
    EXPECT_EQ(log.Count("Nobody receives"), 2);
}

TEST(PluginMessagesTest, AFloodToNobodyIsLoggedOncePerObjectAndMethod) {
    engine::testing::LogCapture log;
    for (int i = 0; i < 1000; ++i) {
        // Two methods of one object take turns, which shows that repeats are tracked per pair and
        // not just against the last message: 2000 sends give two lines.
        EXPECT_FALSE(PluginMessages::Send("Flooded", "onA", "x"));
        EXPECT_FALSE(PluginMessages::Send("Flooded", "onB", "x"));
    }
    EXPECT_EQ(log.Count("Nobody receives Flooded.onA"), 1);
    EXPECT_EQ(log.Count("Nobody receives Flooded.onB"), 1);
    // A receiver came and went: its messages are unheard once more.
    PluginMessages::UnregisterReceiver(
        PluginMessages::RegisterReceiver("Flooded", "onA", [](const std::string&) {}));
    for (int i = 0; i < 1000; ++i) PluginMessages::Send("Flooded", "onA", "x");
    // The count covers the whole test: one line from the first flood and one from the flood after
    // the receiver left.
    EXPECT_EQ(log.Count("Nobody receives Flooded.onA"), 2);
}

// Counts the lines logged for messages to `kinds` different names; the child of a death test,
// so that the names it uses up stay out of the other tests.
[[noreturn]] void FloodWithNames(int kinds) {
    engine::SetLogConsole(false);
    engine::testing::LogCapture log;
    for (int i = 0; i < kinds; ++i) PluginMessages::Send("Garbage" + std::to_string(i), "on", "x");
    // Written to standard error because that is the stream EXPECT_EXIT matches its pattern
    // against.
    std::fprintf(stderr, "logged %d lines, %s", log.Count("[PluginMessages]"),
                 log.Contains("no more of them are logged") ? "no more" : "every one");
    std::exit(0);
}

TEST(PluginMessagesTest, AFloodToEverChangingNamesStopsBeingLogged) {
    // In this style the child runs the test program afresh instead of going on from a fork, so it
    // does not depend on threads or names left by other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FloodWithNames(20), ::testing::ExitedWithCode(0), "logged 20 lines, every one");
    // Each child is its own process, so the 20 names above do not count here. The pattern allows
    // at most 999 lines for 100000 names.
    EXPECT_EXIT(FloodWithNames(100000), ::testing::ExitedWithCode(0),
                "logged [0-9]{1,3} lines, no more");
}

TEST(PluginMessagesTest, ANewReceiverReplacesTheOldAndTheOldIdNoLongerRemovesIt) {
    std::string got;
    const int old =
        PluginMessages::RegisterReceiver("Obj", "on", [&](const std::string&) { got = "old"; });
    const int fresh =
        PluginMessages::RegisterReceiver("Obj", "on", [&](const std::string&) { got = "new"; });
    // An owner that was replaced may clean up late without cutting off its successor.
    PluginMessages::UnregisterReceiver(old);
    EXPECT_TRUE(PluginMessages::Send("Obj", "on", ""));
    EXPECT_EQ(got, "new");
    PluginMessages::UnregisterReceiver(fresh);
}

TEST(PluginMessagesTest, AReceiverMayUnregisterItself) {
    int calls = 0;
    // Captured by reference, because the receiver needs the id that registering returns only after
    // the lambda has been made.
    int id = 0;
    id = PluginMessages::RegisterReceiver("Obj", "once", [&](const std::string&) {
        ++calls;
        // Unregistering waits for deliveries on other threads; from inside the delivery itself it
        // must return, or the thread would wait for itself.
        PluginMessages::UnregisterReceiver(id);
    });
    PluginMessages::Send("Obj", "once", "");
    engine::testing::LogCapture log;
    EXPECT_FALSE(PluginMessages::Send("Obj", "once", ""));
    EXPECT_EQ(calls, 1);
}

TEST(PluginMessagesTest, UnregisteringWaitsForADeliveryInProgressOnAnotherThread) {
    std::mutex mutex;
    std::vector<std::string> events;
    // Both threads add events, so the list is guarded.
    auto note = [&](const char* what) {
        std::lock_guard lock(mutex);
        events.push_back(what);
    };
    std::atomic<bool> entered = false;
    const int id = PluginMessages::RegisterReceiver("Obj", "slow", [&](const std::string&) {
        entered = true;
        // Long enough for the unregistering thread to get there first if it did not wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        note("receiver left");
    });
    std::thread sender([] { PluginMessages::Send("Obj", "slow", ""); });
    while (!entered) std::this_thread::yield();
    // Reached once the receiver has been entered, so a delivery is under way. Without the wait,
    // "unregistered" would come first in the list.
    PluginMessages::UnregisterReceiver(id);
    note("unregistered");
    // Joined before the list is read, so the check below needs no lock.
    sender.join();
    EXPECT_THAT(events, ElementsAre("receiver left", "unregistered"));
}

}  // namespace
