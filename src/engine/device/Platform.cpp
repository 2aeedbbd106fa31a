/*
 * Thin wrappers over SDL's clipboard and audio driver hint.
 */
#include "engine/device/Platform.h"

#include <SDL.h>

namespace engine {

ClipboardResult CopyToClipboard(const std::string& text, std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return ClipboardResult::NoWindowSystem;
    if (SDL_SetClipboardText(text.c_str()) == 0) return ClipboardResult::Copied;
    if (error) *error = SDL_GetError();
    return ClipboardResult::Failed;
}

void UseSilentAudioDriver() {
    // SDL reads this hint when audio is initialised, so call it before then.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}  // namespace engine
