#pragma once
#include <cstdint>

// How a new effect treats an effect that is still playing.
enum class PlaySoundType : int32_t {
    None = 0,       // play over it
    Override = 1,   // stop it, then play
    Duplicate = 2,  // leave it and play on an extra player
};
