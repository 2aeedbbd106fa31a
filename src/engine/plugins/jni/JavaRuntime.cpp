/*
 * Loads libjvm, starts the process's single Java VM and hands each thread its JNI environment.
 * Start holds a lock while it creates the VM and publishes the pointer only after success. Env
 * reads that pointer without the lock and attaches threads the VM does not know yet. A
 * thread-local Attachment undoes just those attachments when the thread ends.
 */
#include "engine/plugins/jni/JavaRuntime.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace engine::jni {
namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

struct Runtime {
    std::mutex starting;
    std::atomic<JavaVM*> vm = nullptr;
    std::string classPath;
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

bool IsFile(const std::filesystem::path& path) {
    // The error_code form turns a missing or unreadable path into false rather than an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The JDK the program was built with, unless JAVA_HOME names another one.
std::filesystem::path JvmLibrary() {
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        const std::filesystem::path library = std::filesystem::path(home) / "lib/server/libjvm.so";
        // A JAVA_HOME without this file is passed over in favour of the built-in path.
        if (IsFile(library)) return library;
    }
    return ENGINE_JVM_LIBRARY;
}

JavaVM* CreateVm(const JavaVmSettings& settings, JNIEnv*& env, std::string& error) {
    const std::filesystem::path library = JvmLibrary();
    // Never closed: the VM cannot be unloaded.
    void* handle = dlopen(library.c_str(), RTLD_NOW);
    if (!handle) {
        error = fmt::format("cannot load the Java VM {}: {}", library.string(), dlerror());
        return nullptr;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!create) {
        error = fmt::format("{} has no JNI_CreateJavaVM", library.string());
        return nullptr;
    }
    // -Xrs leaves the game's signals alone; nothing is to attach to the VM from outside.
    std::vector<std::string> texts{"-Xrs", "-XX:+DisableAttachMechanism",
                                   "-Djava.class.path=" + settings.classPath};
    texts.insert(texts.end(), settings.options.begin(), settings.options.end());
    std::vector<JavaVMOption> options;
    // The options point into the strings, so texts must be complete before this loop and stay
    // unchanged until create returns; growing it later could leave the pointers dangling.
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    // JNI_FALSE makes the VM refuse to start on an option it does not recognize.
    JavaVMInitArgs arguments{kJniVersion, static_cast<jint>(options.size()), options.data(),
                             JNI_FALSE};
    JavaVM* vm = nullptr;
    if (const jint code = create(&vm, reinterpret_cast<void**>(&env), &arguments); code != JNI_OK) {
        error = fmt::format("the Java VM did not start (JNI error {})", code);
        return nullptr;
    }
    return vm;
}

// Detaches a thread the runtime attached when that thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    ~Attachment() {
        // vm is set only after a successful attach in Env, so a failed attach leaves nothing to
        // undo.
        if (vm) vm->DetachCurrentThread();
    }
};

}  // namespace

JNIEnv* JavaRuntime::Start(const JavaVmSettings& settings, std::string& error) {
    Runtime& runtime = TheRuntime();
    std::lock_guard lock(runtime.starting);
    if (!runtime.vm) {
        JNIEnv* env = nullptr;
        JavaVM* vm = CreateVm(settings, env, error);
        if (!vm) return nullptr;
        runtime.classPath = settings.classPath;
        runtime.vm = vm;
        return env;
    }
    // Only the class path is compared; a later call's other options have no effect on the running
    // VM.
    if (settings.classPath != runtime.classPath) {
        error = fmt::format("a Java VM already runs in this process, with the class path {}",
                            runtime.classPath);
        return nullptr;
    }
    return Env();
}

JNIEnv* JavaRuntime::Env() {
    JavaVM* vm = TheRuntime().vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // Succeeds for threads that are already attached, including the one that started the VM, so
    // these never get an Attachment.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK) return env;
    thread_local Attachment attachment;
    // After a failed attach vm stays null, and the thread's next call tries again.
    if (!attachment.vm && vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attachment.env),
                                                          nullptr) == JNI_OK)
        attachment.vm = vm;
    return attachment.vm ? attachment.env : nullptr;
}

}  // namespace engine::jni
