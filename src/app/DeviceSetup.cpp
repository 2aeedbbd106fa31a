#include "app/DeviceSetup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {
namespace fs = std::filesystem;
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string CheckWritable(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the data folder " + dir.string() + ": " + ec.message();
    if (!fs::is_directory(dir)) return "the data folder " + dir.string() + " is not a folder";
    const fs::path probe = dir / ".write-test";
    {
        std::ofstream out(probe);
        if (!out || !(out << "ok") || !out.flush())
            return "cannot write to the data folder " + dir.string();
    }
    fs::remove(probe, ec);
    return {};
}

// The phone build would use the platform's id; here it is the machine's, or one made up and kept
// in the data folder when the machine has none.
std::string DeviceIdentifier(const fs::path& dataDir) {
    std::ifstream machine("/etc/machine-id");
    std::string id;
    if (machine >> id && id.size() >= 16) return id;
    const fs::path kept = dataDir / "device-id";
    std::ifstream in(kept);
    if (in >> id && !id.empty()) return id;
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    std::ofstream(kept) << id;
    return id;
}

}  // namespace

std::string DefaultDataDir() {
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/eggsling";
    const std::string home = Env("HOME");
    return (home.empty() ? std::string(".") : home + "/.local/share") + "/eggsling";
}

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
    engine::SetScreen(options.width, options.height, options.safeTop, options.safeBottom);
    engine::DeviceInfo& device = engine::Device();
    device.language = options.language.empty() ? SystemLanguage() : options.language;
    device.persistentDataPath = fs::absolute(dataDir).string();
    device.uniqueIdentifier = DeviceIdentifier(dataDir);
    engine::Prefs().Open(device.persistentDataPath);
    const char* assets = std::getenv("EGGSLING_ASSETS");
    if (assets && *assets) engine::Device().assetPath = assets;
    return {};
}

}  // namespace app
