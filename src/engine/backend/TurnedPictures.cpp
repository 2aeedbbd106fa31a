/*
 * Pools textures by position: the n-th Take of a frame gets slot n, so frames that draw in a
 * steady order find slots that already fit. BeginFrame rewinds the count, and DropUnused trims the
 * pool's tail to the busiest frame since its last run.
 */
#include "engine/backend/TurnedPictures.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A part's turned box grows and shrinks by a pixel as it swings; a little room spares a new
// texture for every such pixel.
constexpr int kRoom = 4;

}  // namespace

void TurnedPictures::BeginFrame() {
    mostTaken_ = std::max(mostTaken_, taken_);
    taken_ = 0;
}

SDL_Texture* TurnedPictures::Take(SDL_Renderer* renderer, int width, int height, uint32_t format) {
    if (taken_ == pictures_.size()) pictures_.emplace_back();
    Picture& picture = pictures_[taken_];
    // A slot's sides never shrink here: a 40x20 slot asked for 42x18 becomes 46x22.
    if (picture.width < width || picture.height < height || picture.format != format) {
        const int newWidth = std::max(picture.width, width + kRoom);
        const int newHeight = std::max(picture.height, height + kRoom);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, newWidth, newHeight);
        // On failure the slot keeps its old texture and stays untaken, so the next call tries it
        // again.
        if (!texture) {
            if (!warned_)
                LogWarning("[Render] Cannot make a {}x{} picture to turn a sprite into: {}",
                           newWidth, newHeight, SDL_GetError());
            warned_ = true;
            return nullptr;
        }
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture = {texture, newWidth, newHeight, format};
    }
    ++taken_;
    return picture.texture;
}

void TurnedPictures::DropUnused() {
    // taken_ covers the frame in progress, which BeginFrame has not yet folded into the peak.
    const size_t needed = std::max(mostTaken_, taken_);
    for (size_t i = needed; i < pictures_.size(); ++i) SDL_DestroyTexture(pictures_[i].texture);
    if (needed < pictures_.size()) pictures_.resize(needed);
    mostTaken_ = 0;
}

void TurnedPictures::Clear() {
    for (const Picture& picture : pictures_) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
    taken_ = mostTaken_ = 0;
}

}  // namespace engine
