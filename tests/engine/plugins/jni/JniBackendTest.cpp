/*
 * Calls small Java classes through the plug-in bridge and checks what crosses it: signatures,
 * values, text, failures, threads and messages back from Java. The fixture starts the Java back
 * end before each test, and a call goes from PluginClass through the bridge to the Java method
 * with the matching signature. Failures do not reach the caller as exceptions: it gets the type's
 * default and the log gets a line. The VM outlives a test, so counters kept in Java are compared
 * with their value at the test's start.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TestCaseNames.h"
#include "engine/plugins/JniPlugins.h"
#include "engine/plugins/PluginMessages.h"
#include "engine/plugins/jni/JniBackend.h"
#include "engine/plugins/jni/JniTestSupport.h"
#include "engine/testing/Harness.h"

namespace {

using engine::PluginArgs;
using engine::PluginClass;
using engine::PluginType;

// The arguments' values do not matter here, only their types do.
struct SignatureCase {
    const char* name;
    PluginArgs args;
    PluginType result;
    const char* signature;
};
void PrintTo(const SignatureCase& c, std::ostream* out) {
    *out << c.name;
}

class JniSignatureTest : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(JniSignatureTest, FollowsTheArgumentAndResultTypes) {
    EXPECT_EQ(engine::jni::MethodSignature(GetParam().args, GetParam().result),
              GetParam().signature);
}

// The argument types stand in brackets and the result follows: a long long and a double giving a
// float make (JD)F. A class type is written as L, its path with slashes, and a semicolon.
INSTANTIATE_TEST_SUITE_P(
    Types, JniSignatureTest,
    ::testing::Values(SignatureCase{"Nothing", {}, PluginType::Void, "()V"},
                      SignatureCase{"IntToBool", {7}, PluginType::Bool, "(I)Z"},
                      SignatureCase{"ThreeIntsToVoid", {1, 2, 3}, PluginType::Void, "(III)V"},
                      SignatureCase{"FloatToVoid", {1.5f}, PluginType::Void, "(F)V"},
                      SignatureCase{"NothingToInt", {}, PluginType::Int, "()I"},
                      SignatureCase{"StringBoolToString",
                                    {std::string("a"), true},
                                    PluginType::String,
                                    "(Ljava/lang/String;Z)Ljava/lang/String;"},
                      SignatureCase{"LongDoubleToFloat", {5LL, 2.0}, PluginType::Float, "(JD)F"}),
    PrintedCaseName());

TEST(JniSignatureTest, AnEmptyArgumentHasNoJavaType) {
    EXPECT_FALSE(engine::jni::MethodSignature({1, std::monostate{}}, PluginType::Void));
}

class JniBackendTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp skips the test's body, so no call is made when Java did not start.
    void SetUp() override { ASSERT_EQ(java.error, ""); }
    jni_test::JavaPlugins java;
    PluginClass echo{"test.plugins.Echo"};
};

TEST_F(JniBackendTest, EveryTypeGoesToJavaAndBack) {
    EXPECT_EQ(echo.CallStatic<int>("sum", 40, 2), 42);
    EXPECT_FLOAT_EQ(echo.CallStatic<float>("half", 3.0f), 1.5f);
    EXPECT_FALSE(echo.CallStatic<bool>("not", true));
    EXPECT_TRUE(echo.CallStatic<bool>("not", false));
    // 1 << 40 does not fit in 32 bits, so a long cut down to an int on the way would show.
    // Likewise 0.25 below is exact in binary and prints without rounding.
    EXPECT_EQ(echo.CallStatic<long long>("twice", 1LL << 40), 1LL << 41);
    EXPECT_DOUBLE_EQ(echo.CallStatic<double>("third", 1.5), 0.5);
    EXPECT_EQ(echo.CallStatic<std::string>("describe", -3, 0.25f, true, "egg"), "-3|0.25|true|egg");
    EXPECT_EQ(echo.CallStatic<std::string>("nothing"), "");
}

// Java counts UTF-16 units, not bytes or characters.
struct TextCase {
    const char* name;
    std::string text;
    int javaLength;  // in UTF-16 units
};
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class JniTextTest : public JniBackendTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(JniTextTest, KeepsEveryCharacter) {
    EXPECT_EQ(echo.CallStatic<std::string>("text", GetParam().text), GetParam().text);
    // The round trip alone could hide a text that is broken on the way in and mended on the way
    // out; the length is what Java itself saw.
    EXPECT_EQ(echo.CallStatic<int>("length", GetParam().text), GetParam().javaLength);
}

// The egg lies outside the basic plane and takes two units, so "egg 🥚" has 4 + 2 = 6. "Trứng gà"
// has 8 units but 11 bytes in UTF-8. The text with a NUL is given its length, or it would end
// after the a.
INSTANTIATE_TEST_SUITE_P(Texts, JniTextTest,
                         ::testing::Values(TextCase{"Empty", "", 0}, TextCase{"Ascii", "1-2,0", 5},
                                           TextCase{"Vietnamese", "Trứng gà", 8},
                                           TextCase{"OutsideTheBasicPlane", "egg 🥚", 6},
                                           TextCase{"WithNul", std::string("a\0b", 3), 3}),
                         PrintedCaseName());

TEST_F(JniBackendTest, BrokenUtf8ReachesJavaAsReplacementCharacters) {
    // U+FFFD in UTF-8.
    const std::string replacement = "\xef\xbf\xbd";
    EXPECT_EQ(echo.CallStatic<std::string>("text", std::string("a\xff")), "a" + replacement);
    // An encoded surrogate half, and a code point past U+10FFFF.
    EXPECT_EQ(echo.CallStatic<std::string>("text", std::string("\xed\xa0\x80")), replacement);
    // The four bytes together become one replacement character, not one for each byte.
    EXPECT_EQ(echo.CallStatic<std::string>("text", std::string("\xf7\xbf\xbf\xbf")), replacement);
    // The other direction: a lone surrogate in a Java string has no UTF-8 form either.
    EXPECT_EQ(echo.CallStatic<std::string>("loneSurrogate"), "a" + replacement + "b");
}

TEST_F(JniBackendTest, AThrowingPluginIsLoggedOnceAndAnswersTheDefault) {
    engine::testing::LogCapture log;
    PluginClass throwing("test.plugins.Throwing");
    // Read first, because the count goes on from earlier tests in the same VM.
    const int before = throwing.CallStatic<int>("calls");
    EXPECT_FALSE(throwing.CallStatic<bool>("show", 3));
    EXPECT_FALSE(throwing.CallStatic<bool>("show", 3));
    // Two calls threw the same exception, but the line is logged once, so a plug-in called every
    // frame does not flood the log.
    EXPECT_EQ(log.Count("test.plugins.Throwing.show(I)Z threw java.lang.IllegalStateException: "
                        "no network 3"),
              1);
    // The exception was cleared: the next call works, and the plug-in really ran twice.
    EXPECT_EQ(throwing.CallStatic<int>("calls"), before + 2);
    EXPECT_EQ(echo.CallStatic<int>("sum", 1, 1), 2);
}

// A method that keeps failing costs what it costs (a stack overflow, milliseconds) every call,
// every frame: it is given up after a few failures in a row.
struct FailingCase {
    const char* name;
    const char* method;
    PluginArgs args;
    const char* givenUp;  // what the log says
};
void PrintTo(const FailingCase& c, std::ostream* out) {
    *out << c.name;
}

class JniFailingMethodTest : public JniBackendTest,
                             public ::testing::WithParamInterface<FailingCase> {};

TEST_P(JniFailingMethodTest, IsGivenUpAfterFailingTimesInARow) {
    constexpr int kFailures = engine::jni::JniBackend::kFailuresToGiveUp;
    engine::testing::LogCapture log;
    PluginClass throwing("test.plugins.Throwing");
    const int before = throwing.CallStatic<int>("calls");
    // Goes on past the limit: with 3 failures allowed this makes 8 calls, of which only the first
    // 3 reach Java.
    for (int i = 0; i < kFailures + 5; ++i) {
        // Asks the bridge directly, where a failed call shows as an empty value; CallStatic<int>
        // would give 0, which a method could also return.
        const engine::PluginValue answer = engine::PluginBridge::Call(
            throwing.Name(), GetParam().method, GetParam().args, PluginType::Int);
        EXPECT_EQ(answer, engine::PluginValue{}) << "call " << i;
    }
    // Reading the count also shows that only the failing method is given up, not its class.
    EXPECT_EQ(throwing.CallStatic<int>("calls"), before + kFailures);
    EXPECT_EQ(log.Count(GetParam().givenUp), 1) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(echo.CallStatic<int>("sum", 1, 1), 2);
}

// The second case is a StackOverflowError, an Error and not an Exception in Java, and it must
// count in the same way.
INSTANTIATE_TEST_SUITE_P(
    Failures, JniFailingMethodTest,
    ::testing::Values(FailingCase{"Throws",
                                  "failIf",
                                  {true},
                                  "test.plugins.Throwing.failIf(Z)I failed 3 times in a row; it "
                                  "is not called again this session"},
                      FailingCase{"OverflowsItsStack",
                                  "overflow",
                                  {},
                                  "test.plugins.Throwing.overflow()I failed 3 times in a row"}),
    PrintedCaseName());

TEST_F(JniBackendTest, OnlyFailuresInARowGiveAMethodUp) {
    constexpr int kFailures = engine::jni::JniBackend::kFailuresToGiveUp;
    engine::testing::LogCapture log;
    PluginClass throwing("test.plugins.Throwing");
    const int before = throwing.CallStatic<int>("calls");
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        // Stops one short of the limit, and the success after it sets the count back. With a limit
        // of 3, four rounds make 8 failures but never more than 2 in a row.
        for (int i = 1; i < kFailures; ++i) EXPECT_EQ(throwing.CallStatic<int>("failIf", true), 0);
        EXPECT_EQ(throwing.CallStatic<int>("failIf", false), 1) << "round " << round;
    }
    EXPECT_FALSE(log.Contains("not called again"));
    for (int i = 0; i < kFailures; ++i) throwing.CallStatic<int>("failIf", true);
    // This call would succeed in Java and give 1; the 0 shows that it was not made.
    EXPECT_EQ(throwing.CallStatic<int>("failIf", false), 0);
    // Each of the 4 rounds ran kFailures calls, failures and success together, and the last loop
    // as many again: 15 with a limit of 3. The refused call adds nothing.
    EXPECT_EQ(throwing.CallStatic<int>("calls"), before + (kRounds + 1) * kFailures);
}

TEST_F(JniBackendTest, AMissingClassOrMethodIsLoggedOnceAndAnswersTheDefault) {
    engine::testing::LogCapture log;
    // The second pass must give the same answers without a second line in the log.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(PluginClass("test.plugins.Missing").CallStatic<bool>("show", 1));
        EXPECT_EQ(echo.CallStatic<int>("absent"), 0);
        // Known method, other types: JNI tells them apart by signature.
        EXPECT_EQ(echo.CallStatic<int>("sum", 1.0f, 2.0f), 0);
    }
    EXPECT_EQ(log.Count("Class test.plugins.Missing not found"), 1);
    EXPECT_EQ(log.Count("Method test.plugins.Echo.absent()I not found"), 1);
    EXPECT_EQ(log.Count("Method test.plugins.Echo.sum(FF)I not found"), 1);
}

TEST_F(JniBackendTest, AnEmptyArgumentIsRefusedWithoutCallingJava) {
    engine::testing::LogCapture log;
    // An empty argument has no Java type, so no signature can be made to look the method up with.
    EXPECT_EQ(echo.CallStatic<int>("sum", std::monostate{}, 1), 0);
    EXPECT_TRUE(log.Contains("test.plugins.Echo.sum was given an empty argument"));
}

TEST_F(JniBackendTest, OffTheMainThreadOnlyMethodsAlreadyLookedUpAnswer) {
    engine::testing::LogCapture log;
    int early = -1, late = -1;
    // The first call comes from a new thread, where sum is not looked up, so it gives the default
    // 0. That must not mark the method as missing: the main thread's call then finds it, and the
    // next thread can use it. Each join ends its thread before the result is read.
    std::thread([&] { early = echo.CallStatic<int>("sum", 20, 1); }).join();
    EXPECT_EQ(early, 0);
    EXPECT_TRUE(log.Contains("test.plugins.Echo.sum was first called off the main thread"));
    EXPECT_EQ(echo.CallStatic<int>("sum", 20, 2), 22);
    std::thread([&] { late = echo.CallStatic<int>("sum", 20, 3); }).join();
    EXPECT_EQ(late, 23);
}

TEST_F(JniBackendTest, MessagesFromAJavaThreadReachTheirReceiverOnThatThread) {
    std::string received;
    std::thread::id where;
    const int id = engine::PluginMessages::RegisterReceiver("AdsManager", "javaOnShowGift",
                                                            [&](const std::string& text) {
                                                                received = text;
                                                                where = std::this_thread::get_id();
                                                            });
    PluginClass sender("test.plugins.Sender");
    // The answer tells whether a receiver took the message: nothing is registered for
    // javaOnNothing, so that one gives false.
    EXPECT_TRUE(
        sender.CallStatic<bool>("sendFromThread", "AdsManager", "javaOnShowGift", "5-0 · Trứng"));
    EXPECT_FALSE(sender.CallStatic<bool>("sendFromThread", "AdsManager", "javaOnNothing", "x"));
    // The receiver writes to this test's locals by reference, so it must be gone before they are.
    engine::PluginMessages::UnregisterReceiver(id);
    EXPECT_EQ(received, "5-0 · Trứng");
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST_F(JniBackendTest, TheVmStaysAndKeepsItsFirstClassPath) {
    // Asking again with the same settings is no error. Another class path is refused with a
    // message, and the plug-ins loaded before still answer.
    EXPECT_EQ(engine::UseJniPlugins(jni_test::Settings()), "");
    EXPECT_NE(
        engine::UseJniPlugins({.classPath = "/elsewhere.jar", .options = {}}).find("already runs"),
        std::string::npos);
    EXPECT_EQ(echo.CallStatic<int>("sum", 2, 2), 4);
}

TEST(JniBackendOffTest, WithoutTheBackEndCallsGoToTheRegisteredMethods) {
    {
        // Lives only in this block, so the back end has been started and is off again when the
        // calls below are made.
        jni_test::JavaPlugins java;
        ASSERT_EQ(java.error, "");
    }
    engine::PluginBridge::RegisterStatic("test.plugins.Echo", "sum",
                                         [](const PluginArgs&) { return engine::PluginValue(-1); });
    // Java's sum would give 3, so -1 can only come from the registered method.
    EXPECT_EQ(PluginClass("test.plugins.Echo").CallStatic<int>("sum", 1, 2), -1);
    // The registration is global and would otherwise still answer for Echo in later tests.
    engine::PluginBridge::UnregisterClass("test.plugins.Echo");
}

}  // namespace
