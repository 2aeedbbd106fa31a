#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The streaming textures that sprites turned on the CPU are turned into: one per turned draw of
// a frame, kept from frame to frame, since the next frame turns the same sprites at about the
// same sizes. The textures are the renderer's: `Clear` frees them, and must run before it goes.
class TurnedPictures {
  public:
    // The draws of a new frame take the pictures from the first again.
    void BeginFrame();
    // A picture of at least width x height in `format` that no draw of this frame has taken;
    // nullptr when none can be made.
    SDL_Texture* Take(SDL_Renderer* renderer, int width, int height, uint32_t format);
    // Frees the pictures that no frame since the last call needed.
    void DropUnused();
    void Clear();

  private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint32_t format = 0;
    };

    std::vector<Picture> pictures_;
    size_t taken_ = 0;      // by the frame being drawn
    size_t mostTaken_ = 0;  // by a frame since the last DropUnused
    bool warned_ = false;
};

}  // namespace engine
