/*
 * Encodes a surface or an RGBA8 image as PNG and writes it to a path. WriteImagePng wraps its
 * pixels in a surface and hands that to WritePng, which encodes into a string through EncodePng
 * before the target is written. Each failure is logged where it is found and comes back as false.
 */
#include "engine/backend/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <new>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"

namespace engine {
namespace {

// PNG bytes of `picture`, built in memory so the file is written in one checked step.
bool EncodePng(SDL_Surface* picture, std::string& png) {
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return false;
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &png;
    // The stream only appends: size and seek report failure, and read gives nothing.
    out->size = [](SDL_RWops*) -> Sint64 { return -1; };
    out->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        // An exception must not unwind through the C code that calls this, so running out of
        // memory is reported as nothing written.
        try {
            static_cast<std::string*>(rw->hidden.unknown.data1)
                ->append(static_cast<const char*>(data), size * count);
            return count;
        } catch (const std::bad_alloc&) {
            return 0;
        }
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    // The 0 leaves the stream open for the close below, which frees it; with 1 it would be freed
    // twice.
    const bool encoded = IMG_SavePNG_RW(picture, out, 0) == 0;
    SDL_RWclose(out);
    return encoded;
}

}  // namespace

bool WritePng(SDL_Surface* picture, const std::string& path) {
    std::error_code status;
    // With an error code this does not throw. A path that does not exist yet passes the check,
    // while a directory or device is refused before any encoding.
    const auto target = std::filesystem::status(path, status);
    if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target)) {
        LogError("[Render] Cannot write screenshot {}: not a regular file", path);
        return false;
    }
    std::string png;
    if (!EncodePng(picture, png)) {
        LogError("[Render] Cannot encode screenshot {}: {}", path, IMG_GetError());
        return false;
    }
    // Through a synced temporary file: a full disk leaves the old file, never a cut-off one.
    if (const std::error_code error = WriteFileAtomically(path, png)) {
        LogError("[Render] Cannot write screenshot {}: {}", path, error.message());
        return false;
    }
    return true;
}

bool WriteImagePng(const Image& image, const std::string& path) {
    // The size is multiplied as size_t, so large pictures do not overflow an int; 2 x 3 pixels
    // need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        LogError("[Render] Cannot write {}: the picture is not RGBA8", path);
        return false;
    }
    // The surface borrows the image's pixels without copying them, so the image must outlive it,
    // and freeing the surface leaves them alone.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!picture) {
        LogError("[Render] Cannot write {}: {}", path, SDL_GetError());
        return false;
    }
    const bool written = WritePng(picture, path);
    SDL_FreeSurface(picture);
    return written;
}

}  // namespace engine
