#pragma once
// The process's one Java VM. libjvm is loaded at run time, so a program built with the JNI back
// end still starts on a machine without Java.
#include <jni.h>

#include <string>

#include "engine/plugins/JniPlugins.h"

namespace engine::jni {

constexpr jint kJniVersion = JNI_VERSION_1_8;

class JavaRuntime {
  public:
    // Starts the VM the first time, on the calling thread, which stays attached. Returns the
    // calling thread's environment, or null with the reason in `error`.
    static JNIEnv* Start(const JavaVmSettings& settings, std::string& error);
    // The calling thread's environment, attaching the thread (as a daemon, detached again when
    // the thread ends) when it is not yet; null before Start.
    static JNIEnv* Env();
};

}  // namespace engine::jni
