#pragma once
#include <cstdint>

namespace engine {

// 32-bit pixels in memory, in any channel order: a locked texture's or a frame's.
struct PixelGrid {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // pixels from the start of one row to the next
};

}  // namespace engine
