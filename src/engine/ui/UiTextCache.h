#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class Textures;
struct TextBlock;

// Rendered texts as textures, so a text is drawn into a picture only when it changes. Entries
// no draw pass asked for during `keepPasses` passes are dropped and their texture names reused.
// Looking a text up allocates nothing: keys are compared and hashed field by field, through views.
class UiTextCache {
  public:
    // What a text's picture depends on, viewing the caller's strings.
    struct KeyView {
        std::string_view font;
        int pixelSize = 0;
        int outline = 0;
        int wrapWidth = 0;
        float lineSpacing = 1;
        float align = 0;
        std::string_view text;

        bool operator==(const KeyView&) const = default;
    };
    // The same, owning its strings, as the cache and a text's last layout keep it.
    struct Key {
        std::string font;
        int pixelSize = 0;
        int outline = 0;
        int wrapWidth = 0;
        float lineSpacing = 1;
        float align = 0;
        std::string text;

        Key() = default;
        explicit Key(const KeyView& view);
        KeyView View() const {
            return {font, pixelSize, outline, wrapWidth, lineSpacing, align, text};
        }
    };

    explicit UiTextCache(int keepPasses = 120) : keepPasses_(keepPasses) {}

    // The texture of `block`, laid out from `key`; rendered on a miss. Id kNoTexture when the
    // text draws nothing.
    const TextureInfo& Get(const KeyView& key, const TextBlock& block, Textures& textures);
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

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& key) const;
        size_t operator()(const Key& key) const { return (*this)(key.View()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return ViewOf(a) == ViewOf(b);
        }
        static KeyView ViewOf(const KeyView& key) { return key; }
        static KeyView ViewOf(const Key& key) { return key.View(); }
    };

    std::string TakeName();

    std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
    std::vector<std::string> freeNames_;
    int keepPasses_;
    int64_t pass_ = 0;
    int nextName_ = 0;
    int renders_ = 0;
};

}  // namespace engine
