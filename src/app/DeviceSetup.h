#pragma once
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace app {

// Fills engine::Device() from the options and this computer. Returns an error text when the
// data folder or the device id cannot be used.
std::string SetUpDevice(const Options& options);

struct DeviceId {
    std::string id;
    std::string error;  // when set, the program must not start
};

// The id that keys the saved records. The phone build would use the platform's; here it is the
// machine's (`machineIdFile`), or one made up once and kept durably in `dataDir`/device-id. An
// error instead when the kept id cannot be read or a new one cannot be kept: under another id
// every record saved so far, or from now on, would read as defaults.
DeviceId DeviceIdentifier(const std::filesystem::path& machineIdFile,
                          const std::filesystem::path& dataDir);

std::string DefaultDataDir();
std::string SystemLanguage();

}  // namespace app
