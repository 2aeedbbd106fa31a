/*
 * Checks the bridge with plain C++ callbacks: a function registered under a class and method name
 * receives CallStatic's arguments as a list, and its boxed result is unpacked to the type the
 * caller asks for. A call with no target, or with a result of another type, gives that type's
 * default and a logged warning. Registrations are static, so the fixture drops its class after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/plugins/PluginBridge.h"
#include "engine/testing/Harness.h"

namespace {

using engine::PluginArg;
using engine::PluginBridge;
using engine::PluginClass;

class PluginBridgeTest : public ::testing::Test {
  protected:
    void TearDown() override { PluginBridge::UnregisterClass(kClass); }
    static constexpr const char* kClass = "com.example.Echo";
};

TEST_F(PluginBridgeTest, CallsTheRegisteredStaticMethodWithItsArguments) {
    PluginBridge::RegisterStatic(kClass, "twice", [](const engine::PluginArgs& args) {
        return engine::PluginValue(PluginArg<int>(args, 0) * 2);
    });
    PluginBridge::RegisterStatic(kClass, "greet", [](const engine::PluginArgs& args) {
        return engine::PluginValue("hi " + PluginArg<std::string>(args, 0));
    });
    EXPECT_EQ(PluginClass(kClass).CallStatic<int>("twice", 21), 42);
    EXPECT_EQ(PluginClass(kClass).CallStatic<std::string>("greet", "egg"), "hi egg");
}

TEST_F(PluginBridgeTest, UnknownClassMethodOrTypeGivesTheDefaultAndAWarning) {
    engine::testing::LogCapture log;
    PluginBridge::RegisterStatic(kClass, "name", [](const engine::PluginArgs&) {
        return engine::PluginValue(std::string("x"));
    });
    EXPECT_FALSE(PluginClass("com.example.Missing").CallStatic<bool>("anything"));
    EXPECT_EQ(PluginClass(kClass).CallStatic<int>("absent"), 0);
    // The method exists, but its string result cannot be read as an int.
    EXPECT_EQ(PluginClass(kClass).CallStatic<int>("name"), 0);
    EXPECT_TRUE(log.Contains("Class com.example.Missing not found"));
    EXPECT_TRUE(log.Contains("Method com.example.Echo.absent not found"));
    EXPECT_TRUE(log.Contains("unexpected type"));
}

TEST_F(PluginBridgeTest, MissingArgumentsReadAsTheFallback) {
    PluginBridge::RegisterStatic(kClass, "show", [](const engine::PluginArgs& args) {
        // The fallback covers both an index past the end of the list and an argument of another
        // type.
        return engine::PluginValue(PluginArg<int>(args, 0, -1));
    });
    EXPECT_EQ(PluginClass(kClass).CallStatic<int>("show"), -1);
    EXPECT_EQ(PluginClass(kClass).CallStatic<int>("show", std::string("not a number")), -1);
}

}  // namespace
