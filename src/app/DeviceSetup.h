#pragma once
#include <string>

#include "app/Options.h"
#include "engine/files/FolderLock.h"

namespace app {

struct DeviceSetup {
    // Held for the whole run: one game per data folder.
    engine::FolderLock lock;
    // When set, the program must not start, and exits with `exitCode`.
    std::string error;
    int exitCode = 0;
};

// Fills engine::Device() from the options and this computer, takes the data folder and opens
// the saved records.
DeviceSetup SetUpDevice(const Options& options);

std::string DefaultDataDir();
std::string SystemLanguage();

}  // namespace app
