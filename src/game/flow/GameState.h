#pragma once
#include <cstdint>

// The state of the current play.
enum class GameState : int32_t {
    None = 0,  // no play running: before the first start and while the revival offer is up
    Playing = 1,
    Pausing = 2,
    Win = 3,  // no game rule reaches it
    Over = 4,
};
