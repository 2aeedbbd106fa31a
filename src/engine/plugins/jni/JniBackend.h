#pragma once
// Plug-in calls as static Java methods: "com.example.Helper" and "show" with (int) -> bool
// become Helper.show(I)Z. Classes and methods are looked up once, on the main thread (a phone's
// native threads see only the system class loader), and kept. A Java exception is cleared,
// logged once for its class and method, and the caller gets its default; a method that fails
// kFailuresToGiveUp times in a row is not called again.
#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/plugins/PluginBridge.h"

namespace engine::jni {

// The JNI signature of a static method taking `args` and answering `result`; nothing when an
// argument has no Java type (an empty value).
std::optional<std::string> MethodSignature(const PluginArgs& args, PluginType result);

class JniBackend final : public PluginBackend {
  public:
    static constexpr int kFailuresToGiveUp = 3;

    explicit JniBackend(std::thread::id mainThread) : mainThread_(mainThread) {}

    PluginValue CallStatic(const std::string& className, const std::string& method,
                           const PluginArgs& args, PluginType result) override;

  private:
    struct Method {
        jclass owner = nullptr;  // a global reference
        jmethodID id = nullptr;  // null: the lookup failed, or it was given up; not tried again
        int failures = 0;        // in a row
    };

    std::optional<Method> Find(JNIEnv* env, const std::string& className, const std::string& method,
                               const std::string& signature);
    // Counts a failed call of the method `key` names, or a successful one when `failed` is false.
    void NoteOutcome(const std::string& key, bool failed);
    jclass FindClass(JNIEnv* env, const std::string& className);
    // Logs `message` the first time `key` comes up.
    void WarnOnce(const std::string& key, const std::string& message);

    const std::thread::id mainThread_;
    // Recursive: looking a class up runs its static set-up, which may call a plug-in.
    std::recursive_mutex mutex_;
    std::map<std::string, jclass> classes_;  // null: not found
    std::map<std::string, Method> methods_;  // by class, method and signature
    std::mutex warnedMutex_;
    std::set<std::string> warned_;
};

}  // namespace engine::jni
