#pragma once
// Texts between the engine's UTF-8 and Java's UTF-16. JNI's own "UTF" calls use a modified
// UTF-8 that differs for NUL and for characters outside the basic plane, so they are not used.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

std::u16string ToUtf16(std::string_view utf8);
// A lone surrogate reads as U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

// A local reference, or null with a Java exception pending.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// Empty for a null reference.
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace engine::jni
