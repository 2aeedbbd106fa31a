/*
 * Prepares what a run needs from the computer: a data folder that can be written, an id that stays
 * the same between runs, the screen size, the language, the assets and the preference store.
 * SetUpDevice works through these in order and stops at the first failure, handing back its text;
 * an empty string means success. The id step depends on the folder step, since a made-up id is
 * stored in that folder.
 */
#include "app/DeviceSetup.h"

#include <fmt/format.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/device/Device.h"
#include "engine/files/DurableFile.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* kMachineIdFile = "/etc/machine-id";
constexpr const char* kKeptIdName = "device-id";
// Ids are 32 hexadecimal digits; a file far longer holds none of ours.
constexpr size_t kMaxIdFileBytes = 4096;

// An unset variable and an empty one look the same to callers: both give an empty string.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Tries a real write instead of reading permission bits, so a read-only mount also shows up here.
// A folder that already exists is no error to create_directories.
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
    // The result of the write is kept apart in err because this removal may overwrite ec; a failed
    // removal is ignored.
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

// Clears word first, so after a failed read or a blank file it is empty and nothing from an
// earlier call remains.
std::error_code ReadFirstWord(const fs::path& file, std::string& word) {
    std::string text;
    word.clear();
    const std::error_code err = engine::ReadRegularFile(file, kMaxIdFileBytes, text);
    if (!err) std::istringstream(text) >> word;
    return err;
}

// 32 digits of 4 bits each give an id of up to 128 random bits.
std::string MakeUpIdentifier() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    return id;
}

}  // namespace

DeviceId DeviceIdentifier(const fs::path& machineIdFile, const fs::path& dataDir) {
    std::string id;
    // A word under 16 characters is not taken as a machine id: "uninitialized" has 13, so the kept
    // id is used instead.
    if (!ReadFirstWord(machineIdFile, id) && id.size() >= 16) return {id, {}};
    const fs::path kept = dataDir / kKeptIdName;
    engine::RemoveLeftoverTemporaryFiles(kept);
    const std::error_code err = ReadFirstWord(kept, id);
    if (!err && !id.empty()) return {id, {}};
    // Only a missing file may lead to a new id. Any other read error stops here, because writing a
    // fresh id would replace one that existing records depend on.
    if (err && err != std::errc::no_such_file_or_directory) {
        return {{},
                fmt::format("cannot read the device id {} ({}); the saved records are "
                            "enciphered with it",
                            kept.string(), err.message())};
    }
    // None kept yet, or an empty file that a full disk left: nothing was enciphered with it.
    id = MakeUpIdentifier();
    if (const std::error_code written = engine::WriteFileAtomically(kept, id + "\n")) {
        return {{},
                fmt::format("cannot keep the device id in {} ({}); records saved now could not "
                            "be read at the next start",
                            kept.string(), written.message())};
    }
    return {id, {}};
}

std::string DefaultDataDir() {
    // The base directory rules ignore a relative XDG_DATA_HOME: it would move with the folder
    // the game was started from.
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/eggsling";
    const std::string home = Env("HOME");
    return (home.empty() ? std::string(".") : home + "/.local/share") + "/eggsling";
}

// The first variable that is not empty decides, even when it names neither language: LC_ALL=C with
// LANG=vi_VN gives English.
std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = Env(name);
        if (value.empty()) continue;
        return value.rfind("vi", 0) == 0 ? "Vietnamese" : "English";
    }
    return "English";
}

std::string SetUpDevice(const Options& options) {
    const fs::path dataDir =
        options.dataDir.empty() ? fs::path(DefaultDataDir()) : fs::path(options.dataDir);
    if (std::string error = CheckWritable(dataDir); !error.empty()) return error;
    const DeviceId id = DeviceIdentifier(kMachineIdFile, dataDir);
    if (!id.error.empty()) return id.error;
    engine::SetScreen(options.width, options.height, options.safeTop, options.safeBottom);
    engine::DeviceInfo& device = engine::Device();
    device.language = options.language.empty() ? SystemLanguage() : options.language;
    // Made absolute so that a later change of the working directory does not move it.
    device.persistentDataPath = fs::absolute(dataDir).string();
    device.uniqueIdentifier = id.id;
    if (const std::string assets = Env("EGGSLING_ASSETS"); !assets.empty())
        device.assetPath = assets;
    if (std::string error = CheckAssets(device.assetPath); !error.empty()) return error;
    engine::Prefs().Open(device.persistentDataPath);
    return {};
}

}  // namespace app
