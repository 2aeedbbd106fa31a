#pragma once
// A frame drawn by SDL's software renderer, for tests that hold our own drawing against SDL's.
#include <SDL.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/PixelGrid.h"

namespace backend_test {

// Random texels: runs of clear ones and of solid ones, where SDL skips and copies, and runs
// where clear, solid and translucent ones alternate.
inline std::vector<uint32_t> RandomTexels(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < texels.size(); ++i) {
        const size_t run = (i / 8) % 4, mixed = i % 3;
        const uint32_t texel = random();
        texels[i] = run == 0 || (run > 1 && mixed == 0)   ? texel & 0x00ffffffu
                    : run == 1 || (run > 1 && mixed == 1) ? texel | 0xff000000u
                                                          : texel;
    }
    return texels;
}

// A square picture in the window's format (RGB888) of random pixels, its unused top byte too,
// that SDL's software renderer draws into, with a texture of `texels` in the order SDL turns
// and blends pictures in (ARGB8888).
class SoftwareFrame {
  public:
    SoftwareFrame(int size, int textureWidth, int textureHeight,
                  const std::vector<uint32_t>& texels)
        : size_(size) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGB888);
        std::mt19937 random(11);
        for (int i = 0; i < size * size; ++i) Pixels().pixels[i] = random();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        texture_ = NewTexture(textureWidth, textureHeight);
        SDL_UpdateTexture(texture_, nullptr, texels.data(), textureWidth * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~SoftwareFrame() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Texture* Texture() const { return texture_; }
    // A streaming texture of the renderer's, freed with it.
    SDL_Texture* NewTexture(int width, int height) const {
        return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    }
    engine::PixelGrid Pixels() const {
        return {static_cast<uint32_t*>(surface_->pixels), size_, size_, surface_->pitch / 4};
    }
    int Size() const { return size_; }
    uint32_t At(int x, int y) const { return Pixels().pixels[y * Pixels().pitch + x]; }

  private:
    int size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the renderer's: freed with it
};

// Where two frames first differ in any of a pixel's 32 bits, or empty when they do not.
inline std::string FirstDifference(const SoftwareFrame& actual, const SoftwareFrame& expected) {
    for (int y = 0; y < expected.Size(); ++y) {
        for (int x = 0; x < expected.Size(); ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            std::ostringstream out;
            out << "pixel " << x << "," << y << " is 0x" << std::hex << actual.At(x, y)
                << " instead of 0x" << expected.At(x, y);
            return out.str();
        }
    }
    return {};
}

}  // namespace backend_test
