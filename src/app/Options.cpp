/*
 * Turns the command line into Options, or into an exit code when the program should stop. CLI11
 * runs a check on single values while it parses; ParseOptions then settles what depends on several
 * options, such as a size that overrides a device profile or two flags that exclude each other.
 * Several values wait as text in local variables and are converted after parsing, and those
 * conversions rely on the earlier checks having passed. A refusal prints its reason and returns no
 * options.
 */
#include "app/Options.h"

#include "app/ExitCodes.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <system_error>

namespace app {
namespace {

using exit_code::kRefused;
// CheckFrameDelta's message spells these limits out in words, so a change here needs one there
// too.
constexpr double kMinFrameDelta = 0.0001;
constexpr double kMaxFrameDelta = 1.0;

// All four numbers are pixels, as in --size and --safe-area. Adding a profile to the table is
// enough: the help text, the check and the lookup all read it.
struct DeviceProfile {
    const char* name;
    int width, height, safeTop, safeBottom;
};

// Phones worth trying the layout on.
constexpr std::array kProfiles{
    DeviceProfile{"phone", 1080, 1920, 0, 0},
    DeviceProfile{"notch", 1080, 2400, 132, 66},
    DeviceProfile{"tablet", 1536, 2048, 0, 0},
};

// The separator goes in front of each name but the first, giving "phone, notch, tablet".
std::string ProfileNames() {
    std::string names;
    for (auto& p : kProfiles) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

// Like the other checks here it follows CLI11's convention: an empty string accepts the value, and
// other text is the message shown. Five digits at most keep stoi from overflowing, so 99999x100
// matches the pattern and is then refused by the range.
std::string CheckSize(const std::string& text) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return "expected WIDTHxHEIGHT, for example 1080x1920";
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 64 || h < 64 || w > 8192 || h > 8192)
        return "width and height must be 64 to 8192 pixels";
    return {};
}

// A range check alone lets "nan" through: no comparison with it is ever true.
std::string CheckFrameDelta(const std::string& text) {
    char* end = nullptr;
    const double dt = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "0.01s" leaves `end` at the "s" and is
    // refused. Empty text needs its own test, because there `end` already points at the
    // terminator.
    const bool number = !text.empty() && end && *end == '\0';
    if (!number || !std::isfinite(dt) || dt < kMinFrameDelta || dt > kMaxFrameDelta)
        return "expected seconds from 0.0001 to 1, for example 0.016667";
    return {};
}

std::string CheckProfile(const std::string& name) {
    for (auto& p : kProfiles)
        if (name == p.name) return {};
    return "unknown profile '" + name + "' (known: " + ProfileNames() + ")";
}

std::string CheckNotEmpty(const std::string& text) {
    return text.empty() ? "must not be empty" : "";
}

// The screenshot replaces a regular file or makes a new one; a device or a folder is refused
// before any frame is drawn.
std::string CheckScreenshotPath(const std::string& path) {
    if (path.empty()) return "needs a file name, for example shot.png";
    std::error_code error;
    // The error_code form does not throw for a missing file; it reports one that does not exist,
    // which passes as a new screenshot.
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return path + " is not a regular file";
    return {};
}

// Tests the form alone. Whether the margins leave enough screen depends on the height, which is
// known only after parsing. Four digits each keep their later sum small.
std::string CheckSafeArea(const std::string& text) {
    static const std::regex pattern(R"((\d{1,4}),(\d{1,4}))");
    return std::regex_match(text, pattern) ? ""
                                           : "expected TOP,BOTTOM in pixels, for example 132,66";
}

// A host name or an IPv4 address: it becomes part of an address, so nothing else may pass.
std::string CheckHostName(const std::string& text) {
    // The first and last characters must be letters or digits, with up to 251 between them, so a
    // name has 1 to 253 characters. A colon, slash, "@" or blank does not match, which keeps a
    // port or path out of the name.
    static const std::regex pattern(R"([A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?)");
    return std::regex_match(text, pattern) ? "" : "expected a host name, for example 127.0.0.1";
}

// Uses the same parser as the final conversion and drops the result, so the conversion after
// parsing need not test for failure.
std::string CheckTap(const std::string& text) {
    ScriptedTap tap;
    return ParseScriptedTap(text, tap) ? "" : "expected NAME@FRAME, for example BtnThemes@30";
}

// A player's options are listed first; every other one is for developers and testers, in a
// group of its own.
constexpr std::array kPlayerOptions{"--help",       "--version", "--size",
                                    "--fullscreen", "--lang",    "--data-dir"};

// Sees only the options added so far, so it must run after the last of them. A new option lands in
// the developer group unless kPlayerOptions names it.
void GroupDeveloperOptions(CLI::App& cli) {
    for (CLI::Option* option : cli.get_options()) {
        const bool forPlayers =
            std::any_of(kPlayerOptions.begin(), kPlayerOptions.end(),
                        [option](const char* name) { return option->check_name(name); });
        if (!forPlayers) option->group("Developer options");
    }
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    CLI::App cli{
        "eggsling is a portrait egg shooter played with one finger, or with the mouse: drag\n"
        "above the slingshot to aim and let go to fire. The egg bounces off the walls and\n"
        "sticks to the grid hanging at the top of the screen; three or more of a colour\n"
        "break, and the eggs no longer held from the top fall away. Keep the grid from\n"
        "reaching the line at the bottom. There is endless play at three difficulties,\n"
        "time trials against the clock, item eggs, and dinosaur characters to collect;\n"
        "every text is in English and in Vietnamese. The game saves as it goes, in the\n"
        "data folder.",
        "eggsling"};
    cli.set_version_flag("--version", std::string("eggsling ") + EGGSLING_VERSION,
                         "Print the version and exit");
    Options o;
    std::string size, safeArea, device, lang;
    // -1 means not given. The range check admits 0 to 4294967295, so no seed from the command line
    // can equal it, and 64 bits hold that whole range.
    int64_t seed = -1;
    cli.add_flag("--headless", o.headless, "Run without a window; the clock steps by --dt");
    cli.add_flag("--offscreen", o.offscreen,
                 "Draw into memory instead of a window (for screenshots)");
    cli.add_option("--frames", o.frames, "Quit after N frames")
        ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
    cli.add_option("--dt", o.dt, "Fixed frame delta in seconds (default 1/60 without a window)")
        ->check(CheckFrameDelta);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to FILE.png")
        ->check(CheckScreenshotPath);
    cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT")
        ->check(CheckSize)
        ->type_name("WIDTHxHEIGHT");
    cli.add_option("--safe-area", safeArea, "Pixels hidden at the top and bottom, TOP,BOTTOM")
        ->check(CheckSafeArea);
    cli.add_option("--device", device, "Phone profile: " + ProfileNames())->check(CheckProfile);
    cli.add_option("--lang", lang, "Language of the texts (en or vi)")
        ->check(CLI::IsMember({"en", "vi"}));
    cli.add_flag("--fullscreen", o.fullScreen,
                 "Start in full screen (F11 or Alt+Enter switches it on and off)");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved data")
        ->check(CheckNotEmpty)
        ->type_name("DIR");
    cli.add_option("--seed", seed, "Seed of the random numbers")
        ->check(CLI::Range(0LL, 4294967295LL));
    cli.add_flag("--verbose", o.verbose, "Log info lines too");
    const std::map<std::string, engine::RendererChoice> renderers{
        {"auto", engine::RendererChoice::Auto},
        {"gpu", engine::RendererChoice::Gpu},
        {"software", engine::RendererChoice::Software}};
    // The transformer replaces the name by its enum value before it is stored, so this option
    // needs no conversion after parsing.
    cli.add_option("--renderer", o.renderer,
                   "How a window draws: auto (the GPU if there is a real one, else software), "
                   "gpu or software")
        ->transform(CLI::CheckedTransformer(renderers));
    cli.add_flag("--stats", o.stats,
                 "On exit, print one JSON line: frames, CPU ms per frame, peak memory, start-up "
                 "times");
    // Starts as the name of the default, so the help can show it and the conversion after parsing
    // has a valid name when the option is absent. The words allowed below must stay ones that
    // ParseAdsReadiness knows, since its result is used without a test.
    std::string ads = host::AdsReadinessName(o.ads);
    cli.add_option("--ads", ads,
                   "Stand-in ad networks for development: never ready (no banner, interstitial "
                   "or rewarded video, as a player's build has no ad network), always ready, or "
                   "flaky")
        ->check(CLI::IsMember({"always", "never", "flaky"}))
        ->capture_default_str();
    std::string plugins = "desktop";
    cli.add_option("--plugins", plugins,
                   "Plug-in stand-ins: the desktop's own, or Java ones reached through JNI")
        ->check(CLI::IsMember({"desktop", "jni"}));
    cli.add_option("--notice-host-a", o.notice.hostA,
                   "First host name of the notice service (none by default: no notice is asked "
                   "for, and nothing is sent before the privacy policy is accepted)")
        ->check(CheckHostName);
    cli.add_option("--notice-host-b", o.notice.hostB,
                   "Second host name of the notice service, asked first")
        ->check(CheckHostName);
    cli.add_option("--notice-port", o.notice.noticePort, "Port of the notice service")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    // The option is kept for its count, because the value cannot tell whether it was given:
    // --level 1 equals the default and still has to start a game.
    CLI::Option* modeOption =
        cli.add_option("--mode", o.mode, "Start a game at once: endless, timetrail or tutorial")
            ->check(CLI::IsMember({"endless", "timetrail", "tutorial"}));
    CLI::Option* levelOption =
        cli.add_option("--level", o.level,
                       "Start a game at once at difficulty 1 (easy) to 3 (hard)")
            ->check(CLI::Range(1, 3));
    cli.add_flag("--bot", o.bot, "Let an automatic player play; prints a JSON summary at the end");
    std::vector<std::string> taps;
    cli.add_option("--tap", taps, "Tap the interface element NAME at frame N (NAME@N; repeatable)")
        ->check(CheckTap);
    GroupDeveloperOptions(cli);
    try {
        // Throws for --help and --version as well as for bad input; cli.exit then prints the
        // matching text and gives the code.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version exit 0; every refusal exits 2, whatever CLI11's own code for it.
        return {std::nullopt, cli.exit(e) == 0 ? 0 : kRefused};
    }
    // The profile comes first so that explicit values can override it. --device notch --size
    // 720x1280 changes the size but keeps the notch's margins of 132 and 66.
    for (auto& p : kProfiles) {
        if (device != p.name) continue;
        o.width = p.width, o.height = p.height;
        o.safeTop = p.safeTop, o.safeBottom = p.safeBottom;
    }
    // The result is not tested because CheckSize has already matched this form; an empty text
    // means the option was absent and leaves the profile or default size.
    if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height);
    if (!safeArea.empty()) std::sscanf(safeArea.c_str(), "%d,%d", &o.safeTop, &o.safeBottom);
    // Tested once profile, size and margins are all settled, as they may come from different
    // options. The margins must stay under half the height: at 1920, 500 and 459 pass, while 500
    // and 460 make 960 and are refused.
    if (o.safeTop + o.safeBottom >= o.height / 2) {
        std::fprintf(stderr, "--safe-area: %d,%d leaves too little of a %d pixel high screen\n",
                     o.safeTop, o.safeBottom, o.height);
        return {std::nullopt, kRefused};
    }
    if (o.headless && o.offscreen) {
        std::fprintf(stderr, "--headless and --offscreen cannot be combined\n");
        return {std::nullopt, kRefused};
    }
    if (o.fullScreen && (o.headless || o.offscreen)) {
        std::fprintf(stderr, "--fullscreen needs a window: leave out --headless and --offscreen\n");
        return {std::nullopt, kRefused};
    }
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr, "--screenshot needs a drawn frame: use --offscreen or a window\n");
        return {std::nullopt, kRefused};
    }
    // An absent --lang leaves the language empty, and SetUpDevice then takes the system's.
    if (lang == "en") o.language = "English";
    if (lang == "vi") o.language = "Vietnamese";
    // The flag tells an explicit --seed 0 from no seed at all.
    if (seed >= 0) o.seed = static_cast<uint32_t>(seed), o.seedGiven = true;
    // Without a window the clock steps by a fixed amount, so dt cannot stay 0, which stands for
    // the real clock. CheckFrameDelta refuses 0, so a 0 here means --dt was not given.
    if ((o.headless || o.offscreen) && o.dt == 0) o.dt = 1.0 / 60;
    // --bot alone is enough: the game then starts with the default mode and level, endless at 1.
    o.startGame = modeOption->count() > 0 || levelOption->count() > 0 || o.bot;
    o.ads = *host::ParseAdsReadiness(ads);
    o.plugins = plugins == "jni" ? PluginsBackend::Jni : PluginsBackend::Desktop;
    // Adds an empty tap and lets the parser fill it in place, so the taps keep the order of the
    // command line.
    for (const std::string& text : taps) ParseScriptedTap(text, o.taps.emplace_back());
    return {o, 0};
}

host::HostOptions StandInOptions(const Options& options) {
    host::HostOptions standIns;
    standIns.ads = options.ads;
    if (options.seedGiven) standIns.adsSeed = options.seed;
    return standIns;
}

}  // namespace app
