/*
 * Carries a plug-in call through to a static Java method: build the signature, get the thread's
 * environment, find the cached method, open a local frame, convert the arguments, invoke, then
 * check for an exception and count the outcome. A stage that fails yields an empty value. Methods
 * are cached by class, method and signature, so overloads are counted apart, while warnings are
 * keyed without the signature. mutex_ guards the caches and counts; CallStatic takes it for the
 * look-up and again for the count, not in between.
 */
#include "engine/plugins/jni/JniBackend.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/plugins/jni/JavaRuntime.h"
#include "engine/plugins/jni/JavaStrings.h"

namespace engine::jni {
namespace {

// MethodSignature dereferences the result unchecked, so a new PluginType needs a case here.
std::optional<std::string> TypeCode(PluginType type) {
    switch (type) {
        case PluginType::Void:
            return "V";
        case PluginType::Bool:
            return "Z";
        case PluginType::Int:
            return "I";
        case PluginType::Long:
            return "J";
        case PluginType::Float:
            return "F";
        case PluginType::Double:
            return "D";
        case PluginType::String:
            return "Ljava/lang/String;";
    }
    return std::nullopt;
}

// "com.example.Helper" -> "com/example/Helper", the form FindClass wants.
std::string BinaryName(std::string className) {
    std::replace(className.begin(), className.end(), '.', '/');
    return className;
}

// Local references made during one call, all dropped at its end: the main thread never returns
// to Java, so nothing else would free them.
class LocalFrame {
  public:
    LocalFrame(JNIEnv* env, size_t size) : env_(env) {
        // Room for one reference per argument, plus four for a returned string and the ones
        // TakeException makes.
        pushed_ = env_->PushLocalFrame(static_cast<jint>(size) + 4) == JNI_OK;
    }
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool Pushed() const { return pushed_; }

  private:
    JNIEnv* env_;
    bool pushed_ = false;
};

// The pending exception's text; the exception is cleared.
std::string TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the calls below, since JNI forbids most calls while an exception is pending.
    // `thrown` still refers to the exception object.
    env->ExceptionClear();
    if (!thrown) return "an exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    jobject text = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    // Looking up or running toString can throw as well; that second exception is dropped so that
    // none is left pending for the caller.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception";
    }
    return FromJavaString(env, static_cast<jstring>(text));
}

// Null with a Java exception pending when a string cannot be made.
std::optional<std::vector<jvalue>> JavaArguments(JNIEnv* env, const PluginArgs& args) {
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        jvalue& value = values[i];
        const PluginValue& arg = args[i];
        // A variant holds one alternative, so at most one of these tests matches and sets the
        // field JNI reads for that type: an int 5 goes to `i`, a string's reference to `l`. Empty
        // values do not get here, because MethodSignature refuses them.
        if (auto* b = std::get_if<bool>(&arg)) value.z = *b ? JNI_TRUE : JNI_FALSE;
        if (auto* n = std::get_if<int>(&arg)) value.i = *n;
        if (auto* l = std::get_if<long long>(&arg)) value.j = *l;
        if (auto* f = std::get_if<float>(&arg)) value.f = *f;
        if (auto* d = std::get_if<double>(&arg)) value.d = *d;
        if (auto* s = std::get_if<std::string>(&arg)) {
            value.l = NewJavaString(env, *s);
            if (!value.l) return std::nullopt;
        }
    }
    return values;
}

// JNI does not check that the call fits the method's return type. It does here because `id` was
// looked up with a signature that ends in the code of the same `result`.
PluginValue Invoke(JNIEnv* env, jclass owner, jmethodID id, const jvalue* args, PluginType result) {
    switch (result) {
        case PluginType::Void:
            env->CallStaticVoidMethodA(owner, id, args);
            return {};
        case PluginType::Bool:
            return env->CallStaticBooleanMethodA(owner, id, args) == JNI_TRUE;
        case PluginType::Int:
            return static_cast<int>(env->CallStaticIntMethodA(owner, id, args));
        case PluginType::Long:
            return static_cast<long long>(env->CallStaticLongMethodA(owner, id, args));
        case PluginType::Float:
            return static_cast<float>(env->CallStaticFloatMethodA(owner, id, args));
        case PluginType::Double:
            return static_cast<double>(env->CallStaticDoubleMethodA(owner, id, args));
        case PluginType::String: {
            jobject text = env->CallStaticObjectMethodA(owner, id, args);
            // With an exception pending the string must not be read; CallStatic sees the exception
            // and drops this value.
            if (env->ExceptionCheck()) return {};
            return FromJavaString(env, static_cast<jstring>(text));
        }
    }
    return {};
}

}  // namespace

// An int and a string answering a bool give "(ILjava/lang/String;)Z". Void is refused as an
// argument, though TypeCode has a code for it, because it is valid only as a result.
std::optional<std::string> MethodSignature(const PluginArgs& args, PluginType result) {
    std::string signature = "(";
    for (const PluginValue& arg : args) {
        if (TypeOf(arg) == PluginType::Void) return std::nullopt;
        signature += *TypeCode(TypeOf(arg));
    }
    return signature + ")" + *TypeCode(result);
}

PluginValue JniBackend::CallStatic(const std::string& className, const std::string& method,
                                   const PluginArgs& args, PluginType result) {
    const std::string name = className + "." + method;
    const std::optional<std::string> signature = MethodSignature(args, result);
    if (!signature) {
        WarnOnce(name, fmt::format("[JniPlugins] {} was given an empty argument", name));
        return {};
    }
    JNIEnv* env = JavaRuntime::Env();
    if (!env) {
        WarnOnce(name, fmt::format("[JniPlugins] {}: this thread cannot reach the Java VM", name));
        return {};
    }
    // A copy, so it stays usable without the lock even if another thread gives the method up
    // meanwhile.
    const std::optional<Method> found = Find(env, className, method, *signature);
    if (!found) return {};
    LocalFrame frame(env, args.size());
    if (!frame.Pushed()) {
        // A frame that could not be pushed leaves an OutOfMemoryError pending, which must not
        // reach the next JNI call.
        env->ExceptionClear();
        WarnOnce(name, fmt::format("[JniPlugins] {}: out of Java local references", name));
        return {};
    }
    std::optional<std::vector<jvalue>> values = JavaArguments(env, args);
    // If a string could not be made, Java is not called, but its exception is still pending, so
    // this counts as a failed call below.
    PluginValue value =
        values ? Invoke(env, found->owner, found->id, values->data(), result) : PluginValue{};
    const bool failed = env->ExceptionCheck();
    // TakeException runs while the message is built, even when WarnOnce then logs nothing, and it
    // is what clears the exception. Building the message only when needed would leave the
    // exception pending.
    if (failed)
        WarnOnce(name, fmt::format("[JniPlugins] {}{} threw {}; the game goes on without it", name,
                                   *signature, TakeException(env)));
    // Must be the key Find builds, name and then signature, as NoteOutcome looks it up with at(),
    // which throws for an unknown key.
    NoteOutcome(name + *signature, failed);
    return failed ? PluginValue{} : value;
}

void JniBackend::NoteOutcome(const std::string& key, bool failed) {
    std::lock_guard lock(mutex_);
    Method& entry = methods_.at(key);
    // Fail, fail, succeed, fail counts 1, 2, 0, 1; a third failure in a row gives the method up. A
    // null id means it was given up while this call was still running, so the late outcome does
    // not log the warning again.
    if (!failed || !entry.id) {
        entry.failures = 0;
        return;
    }
    if (++entry.failures < kFailuresToGiveUp) return;
    // A failure costs what it costs every time (a stack overflow, milliseconds), every frame.
    entry.id = nullptr;
    LogWarning("[JniPlugins] {} failed {} times in a row; it is not called again this session", key,
               kFailuresToGiveUp);
}

std::optional<JniBackend::Method> JniBackend::Find(JNIEnv* env, const std::string& className,
                                                   const std::string& method,
                                                   const std::string& signature) {
    const std::string name = className + "." + method;
    const std::string key = name + signature;
    std::lock_guard lock(mutex_);
    if (auto known = methods_.find(key); known != methods_.end()) {
        // Silent, because the reason was logged when the look-up failed or the method was given
        // up.
        if (!known->second.id) return std::nullopt;
        return known->second;
    }
    // Nothing is cached here, so a later call on the main thread can still look the method up,
    // after which other threads can use it.
    if (std::this_thread::get_id() != mainThread_) {
        WarnOnce(name, fmt::format("[JniPlugins] {} was first called off the main thread, where "
                                   "its class cannot be looked up",
                                   name));
        return std::nullopt;
    }
    // The entry exists, with a null id, before the look-up: a failure is thereby remembered, and a
    // call of the same method from the class's static set-up returns instead of looking it up
    // again. A map keeps this reference valid while nested calls add entries.
    Method& entry = methods_[key];
    entry.owner = FindClass(env, className);
    if (!entry.owner) return std::nullopt;
    entry.id = env->GetStaticMethodID(entry.owner, method.c_str(), signature.c_str());
    if (!entry.id) {
        WarnOnce(name, fmt::format("[JniPlugins] Method {}{} not found ({})", name, signature,
                                   TakeException(env)));
        return std::nullopt;
    }
    return entry;
}

// Call with mutex_ held and on the main thread, as Find does.
jclass JniBackend::FindClass(JNIEnv* env, const std::string& className) {
    if (auto known = classes_.find(className); known != classes_.end()) return known->second;
    jclass global = nullptr;
    if (jclass local = env->FindClass(BinaryName(className).c_str())) {
        // A local reference is valid only on this thread and for a limited time, while the cached
        // class is used later and from other threads. The local one is deleted by hand because
        // CallStatic has not opened its frame yet.
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        WarnOnce(className, fmt::format("[JniPlugins] Class {} not found ({})", className,
                                        TakeException(env)));
    }
    // A null is stored too, so other methods of a missing class fail without another search.
    classes_[className] = global;
    return global;
}

void JniBackend::WarnOnce(const std::string& key, const std::string& message) {
    {
        // A lock of its own, because callers come both with mutex_ held and without it. It is
        // released before logging.
        std::lock_guard lock(warnedMutex_);
        if (!warned_.insert(key).second) return;
    }
    LogWarning(message);
}

}  // namespace engine::jni
