#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedTaps.h"
#include "engine/backend/RendererChoice.h"
#include "game/services/DataLoader.h"
#include "host/HostOptions.h"

namespace app {

// Where the plug-in calls go: the desktop's own stand-ins, or the Java ones through JNI.
enum class PluginsBackend { Desktop, Jni };

// What the command line asked for, already checked.
struct Options {
    bool headless = false;
    bool offscreen = false;
    int64_t frames = 0;  // 0: until the window closes
    double dt = 0;       // 0: real clock (headless runs default to 1/60)
    std::string screenshot;
    int width = 1080;
    int height = 1920;
    int safeTop = 0;
    int safeBottom = 0;
    bool fullScreen = false;  // a window starts in full screen
    std::string language;     // empty: the system's
    std::string dataDir;
    uint32_t seed = 0;
    bool seedGiven = false;
    bool verbose = false;
    engine::RendererChoice renderer = engine::RendererChoice::Auto;  // a window's renderer
    bool stats = false;  // one JSON line of frame cost, memory and start-up times on exit
    host::AdsReadiness ads = host::HostOptions{}.ads;
    PluginsBackend plugins = PluginsBackend::Desktop;
    RemoteServiceSettings notice;  // where the remote notice is asked for
    // With any of the next three the program skips the splash and home screens and starts a
    // game at once.
    bool startGame = false;
    std::string mode = "endless";  // endless, timetrail or tutorial
    int level = 1;                 // difficulty 1..3
    bool bot = false;              // an automatic player plays and reports
    std::vector<ScriptedTap> taps;
};

struct ParseResult {
    std::optional<Options> options;  // empty: exit with `exitCode` (0 after --help, 2 refused)
    int exitCode = 0;
};

ParseResult ParseOptions(int argc, char** argv);

// The settings the run's plug-in stand-ins start with.
host::HostOptions StandInOptions(const Options& options);

}  // namespace app
