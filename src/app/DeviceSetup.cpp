/*
 * Prepares this computer for a run in a fixed order: a writable data folder, its lock, the device
 * id, the device facts, the assets and last the preference store. The results go into the engine's
 * shared device and preference objects, while the lock travels in the returned DeviceSetup. The
 * first step that fails ends the set-up with an error text and an exit code, before the store is
 * opened.
 */
#include "app/DeviceSetup.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

#include "app/DeviceId.h"
#include "app/ExitCodes.h"
#include "engine/device/Device.h"
#include "engine/files/DurableFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/save/UserEncryption.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* kMachineIdFile = "/etc/machine-id";

// Unset and empty variables both come back as an empty string, so callers need one test. The null
// check matters because a std::string cannot be built from a null pointer.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Returns an empty string on success. It tries a real write, which also finds a full or read-only
// disk that permission bits would not show.
std::string CheckWritable(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the data folder " + dir.string() + ": " + ec.message();
    if (!fs::is_directory(dir)) return "the data folder " + dir.string() + " is not a folder";
    const fs::path probe = dir / ".write-test";
    // Removed before, so a link left there is never written through, and after, whatever
    // happened.
    fs::remove(probe, ec);
    engine::RemoveLeftoverTemporaryFiles(probe);
    const std::error_code err = engine::WriteFileAtomically(probe, "ok");
    fs::remove(probe, ec);
    if (err) return "cannot write to the data folder " + dir.string() + ": " + err.message();
    return {};
}

// Without its data the game would start to an empty screen; better to say where it looked.
std::string CheckAssets(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder / "data", ec)) return {};
    return "cannot find the game's assets in " + folder.string() +
           " (set EGGSLING_ASSETS to the folder that holds data/)";
}

// SetUpDevice tests for the same code to choose the exit status; keep the two in step.
std::string LockError(const fs::path& dir, const std::error_code& err) {
    if (err == std::errc::resource_unavailable_try_again)
        return "the game is already running with the data folder " + dir.string() +
               " (close it first, or give this one another --data-dir)";
    return "cannot lock the data folder " + dir.string() + ": " + err.message();
}

}  // namespace

std::string DefaultDataDir() {
    // The base directory rules ignore a relative XDG_DATA_HOME: it would move with the folder
    // the game was started from.
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/eggsling";
    const std::string home = Env("HOME");
    // With HOME=/home/me this gives /home/me/.local/share/eggsling; with no HOME it gives
    // ./eggsling, which SetUpDevice later makes absolute.
    return (home.empty() ? std::string(".") : home + "/.local/share") + "/eggsling";
}

std::string SystemLanguage() {
    // The first variable that is not empty decides alone: LC_ALL=C with LANG=vi_VN.UTF-8 gives
    // English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = Env(name);
        if (value.empty()) continue;
        return value.rfind("vi", 0) == 0 ? "Vietnamese" : "English";
    }
    return "English";
}

DeviceSetup SetUpDevice(const Options& options) {
    DeviceSetup setup;
    // Moves the whole setup out, lock included, so its result must be returned at once and `setup`
    // not used again. The move is spelled out because `setup` is captured by reference, and a
    // plain return would copy it.
    auto fail = [&setup](std::string error, int code = exit_code::kFailed) {
        setup.error = std::move(error);
        setup.exitCode = code;
        return std::move(setup);
    };
    const fs::path dataDir =
        options.dataDir.empty() ? fs::path(DefaultDataDir()) : fs::path(options.dataDir);
    if (std::string error = CheckWritable(dataDir); !error.empty()) return fail(error);
    // Taken before the id is read or made up, so two copies starting together cannot each keep a
    // different one.
    if (const std::error_code err = setup.lock.Take(dataDir)) {
        const bool running = err == std::errc::resource_unavailable_try_again;
        return fail(LockError(dataDir, err),
                    running ? exit_code::kAlreadyRunning : exit_code::kFailed);
    }
    const DeviceId id = DeviceIdentifier(kMachineIdFile, dataDir, SavedRecordsIn(dataDir));
    if (!id.error.empty()) return fail(id.error);
    engine::SetScreen(options.width, options.height, options.safeTop, options.safeBottom);
    engine::DeviceInfo& device = engine::Device();
    device.language = options.language.empty() ? SystemLanguage() : options.language;
    // Absolute, so a relative --data-dir still names the same folder if the working directory
    // changes.
    device.persistentDataPath = fs::absolute(dataDir).string();
    device.uniqueIdentifier = id.id;
    UserEncryption::ResetProvider();
    if (const std::string assets = Env("EGGSLING_ASSETS"); !assets.empty())
        device.assetPath = assets;
    if (std::string error = CheckAssets(device.assetPath); !error.empty()) return fail(error);
    // Set before Open, so the check is in place when the store opens.
    engine::Prefs().SetTextCheck(&SecurePlayerPrefs::IsReadableEntry);
    engine::Prefs().Open(device.persistentDataPath);
    return setup;
}

}  // namespace app
