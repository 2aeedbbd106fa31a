#include "engine/backend/HeadlessBackend.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

TextureInfo HeadlessBackend::LoadTexture(const std::string& path) {
    // Only the size is kept, so layouts that depend on picture sizes match the drawn game.
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        LogWarning("[Render] Cannot load texture {}: {}", path, IMG_GetError());
        return {};
    }
    TextureInfo info{nextTexture_++, surface->w, surface->h};
    SDL_FreeSurface(surface);
    return info;
}

TextureInfo HeadlessBackend::CreateTexture(const Image& image) {
    return {nextTexture_++, image.width, image.height};
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    LogError("[Render] A headless run draws nothing; use --offscreen for a screenshot of {}", path);
    return false;
}

}  // namespace engine
