#pragma once
#include <cstdint>

enum class GameMode : int32_t {
    None = 0,  // after the tutorial ends
    Tutorial = 1,
    Endless = 2,
    TimeTrail = 3,
};
