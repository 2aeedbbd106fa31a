#include "engine/plugins/JniPlugins.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/plugins/PluginMessages.h"
#include "engine/plugins/jni/JavaClassPath.h"
#include "engine/plugins/jni/JavaRuntime.h"
#include "engine/plugins/jni/JavaStrings.h"
#include "engine/plugins/jni/JniBackend.h"
#include "engine/plugins/jni/MessageGate.h"

namespace engine {
namespace {

// FindClass wants slashes where the Java name has dots.
constexpr const char* kMessagesClass = "engine/plugins/PluginMessages";

constinit jni::MessageGate messageGate;

// PluginMessages.send: runs on whatever Java thread the plug-in sends from, at any time until
// the process is gone.
jboolean JNICALL SendMessage(JNIEnv* env, jclass, jstring objectName, jstring method,
                             jstring text) {
    const jni::MessageGate::Pass pass(messageGate);
    if (!pass || !objectName || !method) return JNI_FALSE;
    try {
        return PluginMessages::Send(jni::FromJavaString(env, objectName),
                                    jni::FromJavaString(env, method),
                                    jni::FromJavaString(env, text))
                   ? JNI_TRUE
                   : JNI_FALSE;
    } catch (const std::exception& e) {
        // Nothing of C++ may unwind through the Java frames.
        LogError("[JniPlugins] A receiver of a Java message failed: {}", e.what());
        return JNI_FALSE;
    }
}

std::string RegisterMessages(JNIEnv* env) {
    jclass messages = env->FindClass(kMessagesClass);
    if (!messages) {
        // A failed FindClass leaves an exception pending, and few JNI calls are allowed until it
        // is cleared.
        env->ExceptionClear();
        return "the class path has no engine.plugins.PluginMessages";
    }
    // Name and signature must match the Java declaration: three strings in, a boolean (Z) out.
    JNINativeMethod send{
        const_cast<char*>("send"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
        reinterpret_cast<void*>(&SendMessage)};
    const bool registered = env->RegisterNatives(messages, &send, 1) == JNI_OK;
    env->DeleteLocalRef(messages);
    if (registered) return {};
    env->ExceptionClear();
    return "cannot register the native PluginMessages.send";
}

void CloseMessagesAtExit() {
    messageGate.Close();
}

}  // namespace

bool JniPluginsBuilt() {
    return true;
}

std::string UseJniPlugins(const JavaVmSettings& settings) {
    if (std::string problem = jni::ClassPathProblem(settings.classPath); !problem.empty())
        return problem;
    std::string error;
    JNIEnv* env = jni::JavaRuntime::Start(settings, error);
    if (!env) return error;
    if (error = RegisterMessages(env); !error.empty()) return error;
    // Java threads outlive the statics that messages reach, so the gate must shut before they
    // go. Handlers registered with atexit run before the statics made ahead of them are
    // destroyed; the log is made by now (the VM's start is logged), the receivers never go.
    static const bool closesAtExit = std::atexit(&CloseMessagesAtExit) == 0;
    if (!closesAtExit) return "cannot arrange for Java's messages to stop at exit";
    messageGate.Open();
    PluginBridge::UseBackend(std::make_shared<jni::JniBackend>(std::this_thread::get_id()));
    return {};
}

void StopJniPlugins() {
    PluginBridge::UseBackend(nullptr);
    messageGate.Close();
}

}  // namespace engine
