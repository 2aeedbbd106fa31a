#pragma once
// Replaces the program launcher while it lives and records what would have been started.
#include <string>
#include <vector>

#include "engine/device/WebAddress.h"

class RecordingLauncher {
  public:
    RecordingLauncher() {
        engine::SetProgramLauncher([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    ~RecordingLauncher() { engine::SetProgramLauncher({}); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    std::vector<std::vector<std::string>> spawned;
};
