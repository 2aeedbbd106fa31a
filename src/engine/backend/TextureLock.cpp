/*
 * Ties an SDL texture lock to an object's lifetime; pixels left null record a failed lock, so the
 * destructor skips the unlock.
 */
#include "engine/backend/TextureLock.h"

#include <SDL.h>

namespace engine {

TextureLock::TextureLock(SDL_Texture* texture) : texture_(texture) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, &format_, nullptr, &width, &height);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    // SDL gives the pitch in bytes, the grid counts 32-bit pixels: 256 becomes 64.
    pixels_ = {static_cast<uint32_t*>(pixels), width, height, pitch / 4};
}

TextureLock::~TextureLock() {
    if (Locked()) SDL_UnlockTexture(texture_);
}

}  // namespace engine
