#pragma once
// Routes the plug-in bridge to the process's Java VM (started by the first test that needs it,
// with the stand-ins and the tests' own Java plug-ins on its class path) while a test runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/plugins/JniPlugins.h"
#include "engine/plugins/PluginBridge.h"

namespace jni_test {

inline engine::JavaVmSettings Settings() {
    return {.classPath = EGGSLING_JAVA_CLASS_PATH, .options = {}};
}

class JavaPlugins {
  public:
    JavaPlugins() { error = engine::UseJniPlugins(Settings()); }
    ~JavaPlugins() { engine::StopJniPlugins(); }
    JavaPlugins(const JavaPlugins&) = delete;
    JavaPlugins& operator=(const JavaPlugins&) = delete;

    std::string error;  // empty: calls go to Java
};

// A test's own empty folder, found again by its death tests' children, which run the test's
// body from the start in processes of their own: the environment tells them where it is.
class SharedFolder {
  public:
    explicit SharedFolder(const std::string& name) : variable_("EGGSLING_JNI_TEST_" + name) {
        if (const char* made = std::getenv(variable_.c_str())) {
            path_ = made;
            return;
        }
        path_ = std::filesystem::temp_directory_path() /
                ("eggsling-jni-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        ::setenv(variable_.c_str(), path_.c_str(), 1);
        made_ = true;
    }
    ~SharedFolder() {
        if (!made_) return;
        std::filesystem::remove_all(path_);
        ::unsetenv(variable_.c_str());
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    const std::string variable_;
    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace jni_test
