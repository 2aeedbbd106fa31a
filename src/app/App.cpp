#include "app/App.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "app/DeviceSetup.h"
#include "app/ExitCodes.h"
#include "app/GameStarter.h"
#include "app/RunStats.h"
#include "app/ScriptedTaps.h"
#include "app/WindowIcon.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/engine/Engine.h"
#include "engine/plugins/JniPlugins.h"
#include "engine/render/Textures.h"
#include "game/art/ShellArt.h"
#include "game/bot/AutoPlayer.h"
#include "game/flow/SceneDefined.h"
#include "game/scenes/GameScenes.h"
#include "game/services/DialogManager.h"
#include "host/DesktopPlugins.h"
#include "host/JavaStandIns.h"

namespace app {
namespace {

constexpr const char* kProgramName = "eggsling";

// Headless is tested first, so it wins when offscreen is set too, and none of the SDL settings
// below apply to it.
std::unique_ptr<engine::Backend> MakeBackend(const Options& options) {
    if (options.headless) return std::make_unique<engine::HeadlessBackend>();
    // Offscreen runs make pictures, not sound; skip probing for a sound card.
    if (options.offscreen) engine::UseSilentAudioDriver();
    auto mode =
        options.offscreen ? engine::SdlBackend::Mode::Offscreen : engine::SdlBackend::Mode::Window;
    auto backend = std::make_unique<engine::SdlBackend>(mode, kProgramName, options.renderer);
    // Capturing has to be on before frames are drawn, because RunApp saves the screenshot only
    // after the run has ended.
    if (!options.screenshot.empty()) backend->SetCaptureFrames(true);
    if (options.fullScreen) backend->SetFullScreen(true);
    if (mode == engine::SdlBackend::Mode::Window) {
        if (const auto icon = LoadWindowIcon(engine::Device().assetPath))
            backend->SetWindowIcon(*icon);
    }
    return backend;
}

// The plug-in stand-ins for the run; both kinds must go before the engine does.
struct Plugins {
    // StartPlugins fills at most one of the two, and leaves both null when the jar is missing.
    std::unique_ptr<host::DesktopPlugins> desktop;
    std::unique_ptr<host::JavaStandIns> java;
};

// Empty `error` with the stand-ins running.
Plugins StartPlugins(engine::Engine& engine, const Options& options, std::string& error) {
    const host::HostOptions hostOptions = StandInOptions(options);
    Plugins plugins;
    if (options.plugins == PluginsBackend::Desktop) {
        plugins.desktop = host::RegisterDesktopPlugins(engine, hostOptions);
        return plugins;
    }
    const std::filesystem::path jar = engine::ExecutableFolder() / EGGSLING_PLUGINS_JAR;
    // Passing an error code keeps the file check from throwing; a path that cannot be read counts
    // as no file.
    std::error_code missing;
    if (engine::JniPluginsBuilt() && !std::filesystem::is_regular_file(jar, missing)) {
        error = "the Java stand-ins are not at " + jar.string() +
                " (a build tree has them; the package does not)";
        return plugins;
    }
    plugins.java = host::JavaStandIns::Start(engine, hostOptions, jar.string(), error);
    return plugins;
}

using SplashPictures = std::future<std::vector<art::NamedPicture>>;

// A run that opens on the splash has its pictures made while the window opens; an invalid
// future leaves them to be made when first drawn.
SplashPictures StartSplashPictures(const Options& options) {
    if (options.headless || options.startGame) return {};
    // With launch::async the call throws system_error when no thread can be started, and the run
    // then goes on without the head start.
    try {
        return std::async(std::launch::async, art::SplashPictures);
    } catch (const std::system_error&) {
        return {};
    }
}

// Waits for the worker if it is still drawing, and rethrows whatever it threw. Taking the result
// leaves the future invalid.
void RegisterSplashPictures(SplashPictures& pictures, engine::Engine& engine) {
    if (!pictures.valid()) return;
    engine::Textures& textures = engine.GetRenderer().GetTextures();
    for (const art::NamedPicture& made : pictures.get()) textures.Register(made.name, made.picture);
}

// Any name other than the two tested, an empty or misspelt one included, means Endless.
GameMode ModeNamed(const std::string& name) {
    if (name == "timetrail") return GameMode::TimeTrail;
    if (name == "tutorial") return GameMode::Tutorial;
    return GameMode::Endless;
}

}  // namespace

int RunApp(const Options& options) {
    engine::SetLogName(kProgramName);
    engine::SetLogQuiet(!options.verbose);
    const DeviceSetup device = SetUpDevice(options);
    if (!device.error.empty()) {
        std::fprintf(stderr, "eggsling: %s\n", device.error.c_str());
        return device.exitCode;
    }
    if (options.seedGiven) engine::Random::Seed(options.seed);

    // This future comes from std::async, so its destructor waits for the worker: an early return
    // below still lasts until the pictures are done.
    SplashPictures splashPictures = StartSplashPictures(options);
    std::unique_ptr<engine::Backend> backend;
    try {
        backend = MakeBackend(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eggsling: %s (try --offscreen or --headless)\n", e.what());
        return exit_code::kFailed;
    }
    engine::Engine engine(std::move(backend));
    // Before any scene: the host's input hook must run ahead of the interface's.
    std::string pluginError;
    // Declared after the engine and therefore destroyed before it, as are the helpers below.
    Plugins plugins = StartPlugins(engine, options, pluginError);
    if (!pluginError.empty()) {
        std::fprintf(stderr, "eggsling: --plugins jni: %s\n", pluginError.c_str());
        return exit_code::kFailed;
    }
    CreatePersistentObjects(engine.GetWorld());
    AddRemoteNotice(engine.GetWorld(), options.notice);
    RegisterGameScenes(engine.Scenes());
    RegisterSplashPictures(splashPictures, engine);
    std::unique_ptr<GameStarter> starter;
    if (options.startGame)
        starter = std::make_unique<GameStarter>(engine, ModeNamed(options.mode), options.level);
    std::unique_ptr<AutoPlayer> bot;
    // The bot gets the seed value even when seedGiven is false and the shared generator was left
    // unseeded.
    if (options.bot) bot = std::make_unique<AutoPlayer>(engine, options.seed);
    std::unique_ptr<RunStats> stats;
    if (options.stats)
        stats = std::make_unique<RunStats>(engine, static_cast<int>(SceneDefined::Index::Home));
    // Never used again by name, but it must stay a named local so that it lives until the run is
    // over.
    const ScriptedTaps taps(engine, options.taps);
    engine.Scenes().LoadScene(options.startGame ? kGamePlayScene : kFirstScene);
    engine.Run(options.frames, options.dt);
    if (bot) std::printf("%s\n", bot->Stats().ToJson().c_str());
    if (stats) std::printf("%s\n", stats->ToJson().c_str());

    // Checked last, so a failed save changes the exit code but the statistics have already been
    // printed.
    if (!options.screenshot.empty() && !engine.GetBackend().SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "eggsling: could not write the screenshot %s\n",
                     options.screenshot.c_str());
        return exit_code::kFailed;
    }
    return exit_code::kOk;
}

}  // namespace app
