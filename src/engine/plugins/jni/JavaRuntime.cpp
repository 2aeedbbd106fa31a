/*
 * Loads libjvm, creates the process's Java VM and hands calling threads their JNI environment.
 * Start works under a lock: the first call that succeeds records the VM and its class path, and
 * later calls must name the same class path and then go through Env. Env takes no lock; it reads
 * the VM pointer and attaches a thread the VM does not know yet. A failed start leaves the pointer
 * null, so Env keeps returning null.
 */
#include "engine/plugins/jni/JavaRuntime.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine::jni {
namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

struct Runtime {
    std::mutex starting;
    // Atomic because Env reads it without `starting`; `classPath` is read and written only under
    // that lock.
    std::atomic<JavaVM*> vm = nullptr;
    std::string classPath;
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The JDK the program was built with, unless JAVA_HOME names another one.
std::filesystem::path JvmLibrary() {
    // An unset or empty JAVA_HOME, or one without lib/server/libjvm.so, falls back to the built-in
    // path. That path is not checked here; dlopen reports it when it does not load.
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        const std::filesystem::path library = std::filesystem::path(home) / "lib/server/libjvm.so";
        if (IsFile(library)) return library;
    }
    return ENGINE_JVM_LIBRARY;
}

// The data folder's "logs", made if need be; the temporary folder without a data folder.
std::filesystem::path CrashReportFolder() {
    std::error_code error;
    const std::string& data = Device().persistentDataPath;
    if (data.empty()) return std::filesystem::temp_directory_path(error);
    const std::filesystem::path logs = std::filesystem::path(data) / "logs";
    std::filesystem::create_directories(logs, error);
    if (!error) return logs;
    LogWarning("[JavaRuntime] Cannot make {} ({}); Java's crash reports go to the temporary folder",
               logs.string(), error.message());
    return std::filesystem::temp_directory_path(error);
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
    std::vector<std::string> texts = VmOptions(settings, CrashReportFolder());
    std::vector<JavaVMOption> options;
    // The options point into the strings of `texts`, which must therefore stay unchanged until the
    // VM has been created.
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    // JNI_FALSE makes the VM refuse an option it does not know, so a misspelt one shows up as a
    // failed start instead of being ignored.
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
    // Set only after Env has attached this thread itself, so a thread that was attached in another
    // way is not detached here.
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

// A file in `folder` for the VM's -XX options, which read "%p" as the process id.
std::string VmFileOption(const char* option, const std::filesystem::path& folder,
                         const char* name) {
    std::string path = folder.string();
    // Doubles each '%' of the folder so that the VM takes it literally: "/a%b" becomes "/a%%b".
    // The search goes on two characters further, past the pair; one further would find the
    // inserted '%' again and never end. `name` is added afterwards, so its "%p" keeps its meaning.
    for (size_t at = path.find('%'); at != std::string::npos; at = path.find('%', at + 2))
        path.insert(at, 1, '%');
    return fmt::format("{}={}/{}", option, path, name);
}

}  // namespace

std::vector<std::string> VmOptions(const JavaVmSettings& settings,
                                   const std::filesystem::path& crashFolder) {
    // -Xrs leaves the game's signals alone; nothing is to attach to the VM from outside. A heap
    // left to the VM grows to a quarter of the machine's memory over a long session.
    std::vector<std::string> options{
        "-Xrs",
        "-XX:+DisableAttachMechanism",
        "-Xmx32m",
        VmFileOption("-XX:ErrorFile", crashFolder, "hs_err_pid%p.log"),
        VmFileOption("-XX:ReplayDataFile", crashFolder, "replay_pid%p.log"),
        "-Djava.class.path=" + settings.classPath};
    // The caller's options come last because the VM takes the last of repeated settings: "-Xmx64m"
    // here wins over the 32 MB above.
    options.insert(options.end(), settings.options.begin(), settings.options.end());
    return options;
}

JNIEnv* JavaRuntime::Start(const JavaVmSettings& settings, std::string& error) {
    Runtime& runtime = TheRuntime();
    std::lock_guard lock(runtime.starting);
    if (!runtime.vm) {
        JNIEnv* env = nullptr;
        JavaVM* vm = CreateVm(settings, env, error);
        if (!vm) return nullptr;
        LogInfo("[JavaRuntime] Java VM started with the class path {}", settings.classPath);
        runtime.classPath = settings.classPath;
        // From this store on, Env on other threads sees the VM, so it comes after the VM has been
        // created.
        runtime.vm = vm;
        return env;
    }
    // Only the class path is compared. Other options of a later call have no effect, as the VM is
    // already running.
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
    // Succeeds for threads the VM already knows: the one that started it, Java's own threads and
    // those attached by an earlier call.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK) return env;
    // One per thread, made when the thread first gets here; its destructor detaches at thread end.
    // If attaching fails, `vm` stays null and the next call tries again.
    thread_local Attachment attachment;
    if (!attachment.vm && vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attachment.env),
                                                          nullptr) == JNI_OK)
        attachment.vm = vm;
    return attachment.vm ? attachment.env : nullptr;
}

}  // namespace engine::jni
