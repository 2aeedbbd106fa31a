#pragma once
#include <string>

#include "app/Options.h"

namespace app {

// Fills engine::Device() from the options and this computer. Returns an error text when the
// data folder cannot be used.
std::string SetUpDevice(const Options& options);

std::string DefaultDataDir();
std::string SystemLanguage();

}  // namespace app
