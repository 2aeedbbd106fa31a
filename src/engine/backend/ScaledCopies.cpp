#include "engine/backend/ScaledCopies.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/TextureLock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sizes kept per texture; a texture rarely shows at more sizes at a time.
constexpr size_t kMostCopies = 4;

// SDL copies opaque rows between pictures whose rows are a multiple of 16 bytes long with
// streaming stores, which bypass the cache: such a copy took four times as long, and every blend
// drawn over it next read the frame back from memory. An opaque copy is made a pixel wider, so
// its rows are not.
int PaddingOf(int width, uint32_t format) {
    const int bytes = width * SDL_BYTESPERPIXEL(format);
    return !SDL_ISPIXELFORMAT_ALPHA(format) && bytes % 16 == 0 ? 1 : 0;
}

bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A locked texture's pixels as a picture of SDL's, to be freed; nullptr when it is not locked.
SDL_Surface* PictureOf(const TextureLock& lock) {
    if (!lock.Locked()) return nullptr;
    const PixelGrid& p = lock.Pixels();
    return SDL_CreateRGBSurfaceWithFormatFrom(p.pixels, p.width, p.height, 32, p.pitch * 4,
                                              lock.Format());
}

// The software renderer stretches a texture into one of the same format with this very filter
// call; made so, the copy is a streaming texture whose pixels can be read back (turned sprites
// are turned from them). Into another format SDL stretches through a picture of the drawn size
// in the texture's own (8 MB for a background at 1080x1920), then converts that; converting the
// texture first gives the same pixels, as the filter takes each channel alone and the conversion
// keeps them. nullptr when `source` cannot be read.
SDL_Texture* Stretched(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                       uint32_t format) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                          width + PaddingOf(width, format), height);
    if (!copy) return nullptr;
    bool stretched = false;
    {
        const TextureLock sourceLock(source), copyLock(copy);
        SDL_Surface* from = PictureOf(sourceLock);
        SDL_Surface* converted = from && sourceLock.Format() != format
                                     ? SDL_ConvertSurfaceFormat(from, format, 0)
                                     : nullptr;
        SDL_Surface* to = PictureOf(copyLock);
        SDL_Rect drawn{0, 0, width, height};
        SDL_Surface* stretchedFrom = converted ? converted : from;
        stretched =
            stretchedFrom && to && SDL_SoftStretchLinear(stretchedFrom, nullptr, to, &drawn) == 0;
        SDL_FreeSurface(to);
        SDL_FreeSurface(converted);
        SDL_FreeSurface(from);
    }
    if (stretched) return copy;
    SDL_DestroyTexture(copy);
    return nullptr;
}

// A copy the software renderer can stretch as it stretches a draw: a readable source.
bool StretchesOnTheCpu(SDL_Renderer* renderer, SDL_Texture* source) {
    int access = 0;
    SDL_QueryTexture(source, nullptr, &access, nullptr, nullptr);
    return access == SDL_TEXTUREACCESS_STREAMING && DrawsInSoftware(renderer);
}

// `source` stretched over the top-left width x height of a new texture in `format` with the
// renderer's own filter, untinted and replacing what is there, as drawing it at that size would;
// the renderer's target and clip are left as they were.
SDL_Texture* Drawn(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                   uint32_t format) {
    if (StretchesOnTheCpu(renderer, source))
        if (SDL_Texture* copy = Stretched(renderer, source, width, height, format)) return copy;
    SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET,
                                          width + PaddingOf(width, format), height);
    if (!copy) {
        LogWarning("[Render] Cannot make a {}x{} copy of a texture: {}", width, height,
                   SDL_GetError());
        return nullptr;
    }
    SDL_Texture* frame = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect drawn{0, 0, width, height};
    const bool copied = SDL_RenderCopy(renderer, source, nullptr, &drawn) == 0;
    SDL_SetRenderTarget(renderer, frame);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    if (copied) return copy;
    LogWarning("[Render] Cannot scale a texture to {}x{}: {}", width, height, SDL_GetError());
    SDL_DestroyTexture(copy);
    return nullptr;
}

}  // namespace

SDL_Texture* ScaledCopies::At(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                              uint32_t format, uint64_t frame, bool mayDrop) {
    if (const size_t known = IndexOf(width, height, format); known < copies_.size()) {
        copies_[known].lastDrawn = frame;
        return copies_[known].texture;
    }
    const bool askedBefore = width == askedWidth_ && height == askedHeight_ &&
                             format == askedFormat_ &&
                             (askedFrame_ == frame || askedFrame_ + 1 == frame);
    askedWidth_ = width;
    askedHeight_ = height;
    askedFormat_ = format;
    askedFrame_ = frame;
    if (!askedBefore || (copies_.size() >= kMostCopies && !mayDrop)) return nullptr;
    // A layer at one size in two formats (faded for a moment, then opaque) keeps one copy.
    if (mayDrop) DropOtherFormats(width, height, format);
    SDL_Texture* texture = Drawn(renderer, source, width, height, format);
    if (!texture) return nullptr;
    *Room() = {texture, width, height, format, frame};
    return texture;
}

size_t ScaledCopies::IndexOf(int width, int height, uint32_t format) const {
    auto found = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& copy) {
        return copy.width == width && copy.height == height && copy.format == format;
    });
    return static_cast<size_t>(found - copies_.begin());
}

bool ScaledCopies::Has(int width, int height, uint32_t format) const {
    return IndexOf(width, height, format) < copies_.size();
}

// A free place for a new copy: a new one while there are few, else the longest undrawn.
ScaledCopies::Copy* ScaledCopies::Room() {
    if (copies_.size() < kMostCopies) return &copies_.emplace_back();
    Copy& oldest =
        *std::min_element(copies_.begin(), copies_.end(),
                          [](const Copy& a, const Copy& b) { return a.lastDrawn < b.lastDrawn; });
    SDL_DestroyTexture(oldest.texture);
    return &oldest;
}

void ScaledCopies::DropOtherFormats(int width, int height, uint32_t format) {
    std::erase_if(copies_, [&](const Copy& copy) {
        if (copy.width != width || copy.height != height || copy.format == format) return false;
        SDL_DestroyTexture(copy.texture);
        return true;
    });
}

void ScaledCopies::DropUnusedSince(uint64_t frame) {
    std::erase_if(copies_, [frame](const Copy& copy) {
        if (copy.lastDrawn >= frame) return false;
        SDL_DestroyTexture(copy.texture);
        return true;
    });
}

void ScaledCopies::Clear() {
    for (const Copy& copy : copies_) SDL_DestroyTexture(copy.texture);
    copies_.clear();
    askedWidth_ = askedHeight_ = 0;
    askedFormat_ = 0;
    askedFrame_ = 0;
}

}  // namespace engine
