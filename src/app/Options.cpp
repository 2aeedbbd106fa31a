#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cstdio>
#include <regex>

namespace app {
namespace {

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

std::string ProfileNames() {
    std::string names;
    for (auto& p : kProfiles) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

std::string CheckSize(const std::string& text) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return "expected WIDTHxHEIGHT, for example 1080x1920";
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 64 || h < 64 || w > 8192 || h > 8192)
        return "width and height must be 64 to 8192 pixels";
    return {};
}

std::string CheckSafeArea(const std::string& text) {
    static const std::regex pattern(R"((\d{1,4}),(\d{1,4}))");
    return std::regex_match(text, pattern) ? ""
                                           : "expected TOP,BOTTOM in pixels, for example 132,66";
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    CLI::App cli{"eggsling: a one-finger egg shooter"};
    Options o;
    std::string size, safeArea, device, lang;
    int64_t seed = -1;
    cli.add_flag("--headless", o.headless, "Run without a window; the clock steps by --dt");
    cli.add_flag("--offscreen", o.offscreen,
                 "Draw into memory instead of a window (for screenshots)");
    cli.add_option("--frames", o.frames, "Quit after N frames")
        ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
    cli.add_option("--dt", o.dt, "Fixed frame delta in seconds (default 1/60 without a window)")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to FILE.png");
    cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT")->check(CheckSize);
    cli.add_option("--safe-area", safeArea, "Pixels hidden at the top and bottom, TOP,BOTTOM")
        ->check(CheckSafeArea);
    cli.add_option("--device", device, "Phone profile: " + ProfileNames());
    cli.add_option("--lang", lang, "Language of the texts (en or vi)")
        ->check(CLI::IsMember({"en", "vi"}));
    cli.add_option("--data-dir", o.dataDir, "Folder for saved data");
    cli.add_option("--seed", seed, "Seed of the random numbers")
        ->check(CLI::Range(0LL, 4294967295LL));
    cli.add_flag("--verbose", o.verbose, "Log info lines too");
    std::string ads = "always";
    cli.add_option("--ads", ads, "Desktop ad networks: always ready, never ready, or flaky")
        ->check(CLI::IsMember({"always", "never", "flaky"}));
    CLI::Option* modeOption =
        cli.add_option("--mode", o.mode, "Start a game at once: endless, timetrail or tutorial")
            ->check(CLI::IsMember({"endless", "timetrail", "tutorial"}));
    CLI::Option* levelOption =
        cli.add_option("--level", o.level,
                       "Start a game at once at difficulty 1 (easy) to 3 (hard)")
            ->check(CLI::Range(1, 3));
    cli.add_flag("--bot", o.bot, "Let an automatic player play; prints a JSON summary at the end");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, cli.exit(e)};
    }
    if (!device.empty()) {
        const DeviceProfile* found = nullptr;
        for (auto& p : kProfiles)
            if (device == p.name) found = &p;
        if (!found) {
            std::fprintf(stderr, "--device: unknown profile '%s' (known: %s)\n", device.c_str(),
                         ProfileNames().c_str());
            return {std::nullopt, 2};
        }
        o.width = found->width, o.height = found->height;
        o.safeTop = found->safeTop, o.safeBottom = found->safeBottom;
    }
    if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height);
    if (!safeArea.empty()) std::sscanf(safeArea.c_str(), "%d,%d", &o.safeTop, &o.safeBottom);
    if (o.safeTop + o.safeBottom >= o.height / 2) {
        std::fprintf(stderr, "--safe-area: %d,%d leaves too little of a %d pixel high screen\n",
                     o.safeTop, o.safeBottom, o.height);
        return {std::nullopt, 2};
    }
    if (o.headless && o.offscreen) {
        std::fprintf(stderr, "--headless and --offscreen cannot be combined\n");
        return {std::nullopt, 2};
    }
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr, "--screenshot needs a drawn frame: use --offscreen or a window\n");
        return {std::nullopt, 2};
    }
    if (lang == "en") o.language = "English";
    if (lang == "vi") o.language = "Vietnamese";
    if (seed >= 0) o.seed = static_cast<uint32_t>(seed), o.seedGiven = true;
    if ((o.headless || o.offscreen) && o.dt == 0) o.dt = 1.0 / 60;
    o.startGame = modeOption->count() > 0 || levelOption->count() > 0 || o.bot;
    o.ads = *host::ParseAdsReadiness(ads);
    return {o, 0};
}

}  // namespace app
