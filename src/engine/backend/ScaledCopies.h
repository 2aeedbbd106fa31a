#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Copies of one texture already scaled to sizes it is drawn at, so that a sprite drawn at the
// same size frame after frame is filtered once instead of every frame. A size is copied when it
// is asked for a second time in the same or the next frame: a size that changes every frame (a
// tween) goes on being scaled as it is drawn rather than copied each frame. A copy may be kept in
// another pixel format than its texture (an opaque layer in the frame's own). On the software
// renderer a copy of a readable texture can be read too (`SDL_LockTexture`). The
// textures are the renderer's: `Clear` frees them, and must run before the renderer goes.
class ScaledCopies {
  public:
    // The copy of `source` at width x height in an SDL pixel format, drawn in `frame`; nullptr
    // while there is none. The copy is the texture's top-left width x height: it may be wider.
    // Without `mayDrop` no copy is dropped to make room for another, so what `Has` said holds.
    SDL_Texture* At(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                    uint32_t format, uint64_t frame, bool mayDrop);
    bool Has(int width, int height, uint32_t format) const;
    // Frees the copies last drawn before `frame`.
    void DropUnusedSince(uint64_t frame);
    void Clear();

  private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint32_t format = 0;
        uint64_t lastDrawn = 0;
    };

    // The place of the copy of that size and format; copies_.size() when there is none.
    size_t IndexOf(int width, int height, uint32_t format) const;
    Copy* Room();
    void DropOtherFormats(int width, int height, uint32_t format);

    std::vector<Copy> copies_;
    // The last size asked for without a copy, and when.
    int askedWidth_ = 0;
    int askedHeight_ = 0;
    uint32_t askedFormat_ = 0;
    uint64_t askedFrame_ = 0;
};

}  // namespace engine
