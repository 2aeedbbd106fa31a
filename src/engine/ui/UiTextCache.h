#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class Textures;
struct TextBlock;

// Rendered texts as textures, so a text is drawn into a picture only when it changes. Entries
// no draw pass asked for during `keepPasses` passes are dropped and their texture names reused.
class UiTextCache {
  public:
    struct Key {
        std::string font;
        int pixelSize = 0;
        int outline = 0;
        int wrapWidth = 0;
        float lineSpacing = 1;
        float align = 0;
        std::string text;

        std::string Packed() const;
    };

    explicit UiTextCache(int keepPasses = 120) : keepPasses_(keepPasses) {}

    // The texture of `block`, laid out from `key`; rendered on a miss. Id kNoTexture when the
    // text draws nothing.
    const TextureInfo& Get(const Key& key, const TextBlock& block, Textures& textures);
    // Ends a draw pass and forgets entries unused for too long.
    void EndPass();

    size_t Size() const { return entries_.size(); }
    int Renders() const { return renders_; }

  private:
    struct Entry {
        TextureInfo texture;
        std::string name;
        int64_t lastPass = 0;
    };

    std::string TakeName();

    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> freeNames_;
    int keepPasses_;
    int64_t pass_ = 0;
    int nextName_ = 0;
    int renders_ = 0;
};

}  // namespace engine
