/*
 * Opens fonts on demand and caches them by name, pixel size and outline in one store for the whole
 * process. A request first has its numbers clamped, then is looked up in the cache; on a miss the
 * store starts SDL_ttf if needed, resolves the file and opens it. Failures are cached as null like
 * any other result. The store owns the fonts, so callers must not close them.
 */
#include "engine/ui/UiFonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/noto/";

class FontStore {
  public:
    FontStore() {
        paths_[UiFonts::kRegular] = "NotoSans-Regular.ttf";
        paths_[UiFonts::kBold] = "NotoSans-Bold.ttf";
    }
    // Fonts have to be closed before TTF_Quit, and null entries from failed opens are skipped.
    // TTF_Quit runs only to match a TTF_Init that succeeded.
    ~FontStore() {
        for (auto& [key, font] : open_)
            if (font) TTF_CloseFont(font);
        if (started_) TTF_Quit();
    }

    void Register(const std::string& name, const std::string& path) { paths_[name] = path; }

    TTF_Font* Get(const std::string& name, int pixelSize, int outline) {
        const Key key{name, pixelSize, outline};
        if (auto found = open_.find(key); found != open_.end()) return found->second;
        TTF_Font* font = Open(name, pixelSize, outline);
        // Null is stored too, so a key that failed is not opened again, even after Register gives
        // the name another path.
        open_[key] = font;
        return font;
    }

  private:
    using Key = std::tuple<std::string, int, int>;

    // Run by the first open rather than at construction. A failure leaves started_ false, so the
    // next uncached key tries again.
    bool Start() {
        if (started_) return true;
        if (TTF_Init() != 0) {
            LogError("[UI] Cannot start the font renderer: {}", TTF_GetError());
            return false;
        }
        started_ = true;
        return true;
    }

    // A bare file name is looked for in the asset fonts, then in the system fonts.
    static std::string Resolve(const std::string& file) {
        // A path with a slash is taken as it stands; a relative one then depends on the working
        // directory.
        if (file.find('/') != std::string::npos) return file;
        const std::filesystem::path own =
            std::filesystem::path(Device().assetPath) / "fonts" / file;
        // With an error code exists() reports trouble as false instead of throwing, which leads to
        // the system folder.
        std::error_code error;
        return std::filesystem::exists(own, error) ? own.string() : kSystemFonts + file;
    }

    TTF_Font* Open(const std::string& name, int pixelSize, int outline) {
        if (!Start()) return nullptr;
        auto path = paths_.find(name);
        if (path == paths_.end()) {
            // insert().second is true just the first time, so a name warns once however many sizes
            // are asked for. Both kinds of failure share the set.
            if (warned_.insert(name).second) LogWarning("[UI] Unknown font {}", name);
            return nullptr;
        }
        const std::string file = Resolve(path->second);
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        if (!font) {
            if (warned_.insert(name).second)
                LogWarning("[UI] Cannot open font {} ({}): {}", name, file, TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
        return font;
    }

    bool started_ = false;
    std::unordered_map<std::string, std::string> paths_;
    std::map<Key, TTF_Font*> open_;
    std::set<std::string> warned_;
};

// Built on the first call, so it is ready even for code that runs during static initialisation,
// and destroyed at exit.
FontStore& Store() {
    static FontStore store;
    return store;
}

}  // namespace

void UiFonts::Register(const std::string& name, const std::string& path) {
    Store().Register(name, path);
}

TTF_Font* UiFonts::Get(const std::string& name, int pixelSize, int outline) {
    // Clamping comes before the key is made, so sizes 0 and 1 share one cached font.
    return Store().Get(name, pixelSize < 1 ? 1 : pixelSize, outline < 0 ? 0 : outline);
}

bool UiFonts::ProvidesAll(const std::string& name, const std::string& utf8) {
    // Which glyphs a face has does not depend on its size, so any size would do; this one stays in
    // the cache.
    TTF_Font* font = Get(name, 16);
    if (!font) return false;
    // Spaces and control characters such as line breaks are passed over, as they need no glyph.
    for (char32_t c : DecodeUtf8(utf8))
        if (c > U' ' && !TTF_GlyphIsProvided32(font, c)) return false;
    return true;
}

}  // namespace engine
