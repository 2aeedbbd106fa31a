/*
 * Renders a text to a texture the first time its key is asked for and hands out the kept texture
 * afterwards. Get stamps an entry with the current pass number; EndPass advances that number,
 * drops entries whose stamp is too old and saves their texture names, which TakeName gives out
 * again before it makes new ones.
 */
#include "engine/ui/UiTextCache.h"

#include <fmt/format.h>

#include "engine/render/Textures.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFonts.h"

namespace engine {

UiTextCache::Key::Key(const KeyView& view)
    : font(view.font),
      pixelSize(view.pixelSize),
      outline(view.outline),
      wrapWidth(view.wrapWidth),
      lineSpacing(view.lineSpacing),
      align(view.align),
      text(view.text) {}

size_t UiTextCache::KeyHash::operator()(const KeyView& key) const {
    size_t hash = std::hash<std::string_view>{}(key.text);
    auto mix = [&hash](size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<std::string_view>{}(key.font));
    mix(std::hash<int>{}(key.pixelSize));
    mix(std::hash<int>{}(key.outline));
    mix(std::hash<int>{}(key.wrapWidth));
    mix(std::hash<float>{}(key.lineSpacing));
    mix(std::hash<float>{}(key.align));
    return hash;
}

const TextureInfo& UiTextCache::Get(const KeyView& key, const TextBlock& block,
                                    Textures& textures) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        Entry entry;
        const Image image =
            RasterizeText(UiFonts::Get(std::string(key.font), key.pixelSize, key.outline), block,
                          key.align, key.outline);
        // A text that draws nothing is kept too, with an empty name and a default texture, so
        // later lookups hit instead of rasterizing again.
        if (image.width > 0 && image.height > 0) {
            entry.name = TakeName();
            textures.Register(entry.name, image);
            entry.texture = textures.Get(entry.name);
        }
        ++renders_;
        // The strings are copied into an owning key here, on a miss; a hit works on the caller's
        // views alone.
        found = entries_.emplace(Key(key), std::move(entry)).first;
    }
    found->second.lastPass = pass_;
    return found->second.texture;
}

void UiTextCache::EndPass() {
    ++pass_;
    std::erase_if(entries_, [this](auto& item) {
        // With keepPasses_ at 120, an entry last used in pass 0 survives until pass_ reaches 121.
        if (pass_ - item.second.lastPass <= keepPasses_) return false;
        if (!item.second.name.empty()) freeNames_.push_back(std::move(item.second.name));
        return true;
    });
}

std::string UiTextCache::TakeName() {
    if (freeNames_.empty()) return fmt::format("ui/text/{}", nextName_++);
    std::string name = std::move(freeNames_.back());
    freeNames_.pop_back();
    return name;
}

}  // namespace engine
