/*
 * Fills in the JNI entry points without a JDK, leaving plug-in call routing untouched.
 */
#include "engine/plugins/JniPlugins.h"

namespace engine {

bool JniPluginsBuilt() {
    return false;
}

std::string UseJniPlugins(const JavaVmSettings&) {
    return "this build has no JNI back end: it was made without a JDK";
}

void StopJniPlugins() {}

}  // namespace engine
