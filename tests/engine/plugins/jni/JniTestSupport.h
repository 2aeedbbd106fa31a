#pragma once
// Routes the plug-in bridge to the process's Java VM (started by the first test that needs it,
// with the stand-ins and the tests' own Java plug-ins on its class path) while a test runs.
#include <gtest/gtest.h>

#include "engine/plugins/JniPlugins.h"
#include "engine/plugins/PluginBridge.h"

namespace jni_test {

inline engine::JavaVmSettings Settings() {
    return {.classPath = EGGSLING_JAVA_CLASS_PATH, .options = {}};
}

class JavaPlugins {
  public:
    JavaPlugins() { error = engine::UseJniPlugins(Settings()); }
    ~JavaPlugins() { engine::PluginBridge::UseBackend(nullptr); }
    JavaPlugins(const JavaPlugins&) = delete;
    JavaPlugins& operator=(const JavaPlugins&) = delete;

    std::string error;  // empty: calls go to Java
};

}  // namespace jni_test
