/*
 * Checks how text messages from plug-ins find their receiver, which is registered under an object
 * name and a method name. Send calls the receiver before it returns and tells whether there was
 * one. The registry is static and shared by the tests, so a test removes what it registered, by
 * the id it was given.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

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
    EXPECT_TRUE(PluginMessages::Send("Obj", "onB", "1-2"));
    // An empty text is still a message and must be delivered.
    EXPECT_TRUE(PluginMessages::Send("Obj", "onA", ""));
    EXPECT_THAT(got, ElementsAre("B 1-2", "A "));
    // The receivers refer to local variables, so they must be gone before the test returns.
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
    // One warning for each failed Send; the second unregistering adds none.
    EXPECT_EQ(log.Count("Nobody receives"), 2);
}

TEST(PluginMessagesTest, ANewReceiverReplacesTheOldAndTheOldIdNoLongerRemovesIt) {
    std::string got;
    const int old =
        PluginMessages::RegisterReceiver("Obj", "on", [&](const std::string&) { got = "old"; });
    const int fresh =
        PluginMessages::RegisterReceiver("Obj", "on", [&](const std::string&) { got = "new"; });
    // The old id must not match the entry that took over the same names, or this would remove the
    // new receiver.
    PluginMessages::UnregisterReceiver(old);
    EXPECT_TRUE(PluginMessages::Send("Obj", "on", ""));
    EXPECT_EQ(got, "new");
    PluginMessages::UnregisterReceiver(fresh);
}

TEST(PluginMessagesTest, AReceiverMayUnregisterItself) {
    int calls = 0;
    int id = 0;
    // The id is captured by reference because it is assigned only after registering returns.
    // Unregistering from inside the delivery must not wait for that same delivery, or it would
    // hang.
    id = PluginMessages::RegisterReceiver("Obj", "once", [&](const std::string&) {
        ++calls;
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
    auto note = [&](const char* what) {
        std::lock_guard lock(mutex);
        events.push_back(what);
    };
    // Set on the sender's thread and polled on this one, so it has to be atomic. It makes sure the
    // delivery has begun before unregistering starts.
    std::atomic<bool> entered = false;
    const int id = PluginMessages::RegisterReceiver("Obj", "slow", [&](const std::string&) {
        entered = true;
        // Long enough for the unregistering thread to get there first if it did not wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        note("receiver left");
    });
    std::thread sender([] { PluginMessages::Send("Obj", "slow", ""); });
    while (!entered) std::this_thread::yield();
    PluginMessages::UnregisterReceiver(id);
    note("unregistered");
    sender.join();
    // The order is the proof: once unregistering returns, the receiver is no longer running and
    // what it refers to may be destroyed.
    EXPECT_THAT(events, ElementsAre("receiver left", "unregistered"));
}

}  // namespace
