#pragma once
// What is wrong with a Java class path before the VM sees it: the VM skips a jar it cannot read
// without a word, and the first sign would be a class that is not found.
#include <string>

namespace engine::jni {

// Empty when every jar on `classPath` (entries joined by ':') can be read and is a zip archive.
// Folders pass, and so do entries that do not exist, which the VM skips too.
std::string ClassPathProblem(const std::string& classPath);

}  // namespace engine::jni
