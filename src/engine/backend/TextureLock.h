#pragma once
#include <cstdint>

#include "engine/backend/PixelGrid.h"

struct SDL_Texture;

namespace engine {

// A streaming texture locked for reading or writing all its pixels, unlocked when this goes. The
// software renderer's streaming textures are plain pictures, so there a lock is a pointer into
// one and what was drawn into it can be read back.
class TextureLock {
  public:
    explicit TextureLock(SDL_Texture* texture);
    ~TextureLock();
    TextureLock(const TextureLock&) = delete;
    TextureLock& operator=(const TextureLock&) = delete;

    bool Locked() const { return pixels_.pixels != nullptr; }
    // The whole texture; no pixels when it could not be locked.
    const PixelGrid& Pixels() const { return pixels_; }
    uint32_t Format() const { return format_; }  // an SDL pixel format

  private:
    SDL_Texture* texture_;
    PixelGrid pixels_;
    uint32_t format_ = 0;
};

}  // namespace engine
