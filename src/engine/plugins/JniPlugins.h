#pragma once
// The plug-in bridge's JNI back end: plug-in calls become static calls of Java classes in the
// process's one Java VM, and what the Java side sends back reaches PluginMessages.
#include <string>
#include <vector>

namespace engine {

struct JavaVmSettings {
    // Jars and class folders joined by ':'. It must hold engine.plugins.PluginMessages.
    std::string classPath;
    // More options for the VM, after the engine's own, so they override them: "-Xmx64m" in
    // place of the default heap cap of 32 MB, for one.
    std::vector<std::string> options;
};

// False when the build had no JDK: UseJniPlugins then always refuses.
bool JniPluginsBuilt();

// Starts the process's Java VM the first time (it is never destroyed), registers the natives
// the Java side sends its messages through and routes every plug-in call to Java. Call it on
// the main thread: it is the thread the Java classes are looked up on. Returns what went wrong,
// empty on success. Later calls reuse the running VM, which keeps its first class path. The
// VM writes its crash reports into a "logs" folder of Device().persistentDataPath (the system's
// temporary folder without one), never into the working folder.
std::string UseJniPlugins(const JavaVmSettings& settings);

// Plug-in calls go back to the registered methods, and messages from Java are dropped from now
// on; returns once none is being delivered. Call it before the game's objects go. The process's
// exit does the same for a program that never called it.
void StopJniPlugins();

}  // namespace engine
