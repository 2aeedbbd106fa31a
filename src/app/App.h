#pragma once
#include "app/Options.h"

namespace app {

// Boots the device facts, the back end and the engine, runs the frames, and reports.
// Returns the process exit code.
int RunApp(const Options& options);

}  // namespace app
