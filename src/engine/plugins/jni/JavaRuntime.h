#pragma once
// The process's one Java VM. libjvm is loaded at run time, so a program built with the JNI back
// end still starts on a machine without Java.
#include <jni.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/plugins/JniPlugins.h"

namespace engine::jni {

constexpr jint kJniVersion = JNI_VERSION_1_8;

// What the VM is started with: the engine's options, then the caller's, which override them.
// The heap is capped for a game, and crash reports go to `crashFolder`.
std::vector<std::string> VmOptions(const JavaVmSettings& settings,
                                   const std::filesystem::path& crashFolder);

class JavaRuntime {
  public:
    // Starts the VM the first time, on the calling thread, which stays attached, with its crash
    // reports in the data folder's "logs" (made if need be). Returns the calling thread's
    // environment, or null with the reason in `error`.
    static JNIEnv* Start(const JavaVmSettings& settings, std::string& error);
    // The calling thread's environment, attaching the thread (as a daemon, detached again when
    // the thread ends) when it is not yet; null before Start.
    static JNIEnv* Env();
};

}  // namespace engine::jni
