/*
 * Checks an address, then hands it as a single argument to the opener, started through the
 * injected launcher if one is set and by posix_spawnp otherwise. Success means that the opener
 * started, not that a page was shown.
 */
#include "engine/device/WebAddress.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers borrow the strings in argv, which outlive the spawn call; the null added below
    // marks the list's end.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up on PATH and returns the error number directly rather than through
    // errno.
    const int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) {
        LogWarning("[WebAddress] Cannot start {}: error {}", argv[0], err);
        return false;
    }
    // Reaped in the background so the opener neither blocks the game nor lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

struct Launcher {
    std::mutex mutex;
    ProgramLauncher launch;
};

Launcher& Injected() {
    static Launcher launcher;
    return launcher;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
               return std::tolower(static_cast<unsigned char>(actual)) == expected;
           });
}

bool IsOpenableUrl(const std::string& url) {
    static constexpr std::array kSchemes{"http://", "https://", "mailto:"};
    const bool known = std::any_of(kSchemes.begin(), kSchemes.end(), [&](const char* scheme) {
        return StartsWithIgnoringCase(url, scheme) &&
               url.size() > std::char_traits<char>::length(scheme);
    });
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        // The cast keeps bytes from 0x80 up, as in UTF-8, from turning negative and failing the
        // test.
        return static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
    });
    return known && printable;
}

}  // namespace

bool OpenWebAddress(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("[WebAddress] Refused to open \"{}\": not a web or mail address", url);
        return false;
    }
    ProgramLauncher launch;
    {
        // Copied under the lock and run outside it, so a launcher may itself call
        // SetProgramLauncher.
        std::lock_guard lock(Injected().mutex);
        launch = Injected().launch;
    }
    const std::vector<std::string> argv{"xdg-open", url};
    return launch ? launch(argv) : SpawnDetached(argv);
}

void SetProgramLauncher(ProgramLauncher launcher) {
    std::lock_guard lock(Injected().mutex);
    Injected().launch = std::move(launcher);
}

}  // namespace engine
