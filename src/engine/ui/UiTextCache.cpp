#include "engine/ui/UiTextCache.h"

#include <fmt/format.h>

#include "engine/render/Textures.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFonts.h"

namespace engine {

std::string UiTextCache::Key::Packed() const {
    return fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", font, pixelSize, outline,
                       wrapWidth, lineSpacing, align, text);
}

const TextureInfo& UiTextCache::Get(const Key& key, const TextBlock& block, Textures& textures) {
    const std::string packed = key.Packed();
    auto found = entries_.find(packed);
    if (found == entries_.end()) {
        Entry entry;
        const Image image = RasterizeText(UiFonts::Get(key.font, key.pixelSize, key.outline), block,
                                          key.align, key.outline);
        if (image.width > 0 && image.height > 0) {
            entry.name = TakeName();
            textures.Register(entry.name, image);
            entry.texture = textures.Get(entry.name);
        }
        ++renders_;
        found = entries_.emplace(packed, std::move(entry)).first;
    }
    found->second.lastPass = pass_;
    return found->second.texture;
}

void UiTextCache::EndPass() {
    ++pass_;
    std::erase_if(entries_, [this](auto& item) {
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
