#pragma once
// What an automatic run reports, read from the game as it plays.
#include <cstdint>
#include <string>

#include "game/bot/FrameTimeHistogram.h"

struct BotStats {
    int64_t frames = 0;
    int64_t shots = 0;
    int64_t eggsBroken = 0;
    int64_t eggsFallen = 0;
    int64_t score = 0;  // summed over every game of the run
    int highestCombo = 0;
    int games = 0;               // games started
    FrameTimeHistogram logicMs;  // frame logic time of every frame

    // One line: {"frames", "shots", "eggsBroken", "eggsFallen", "score", "highestCombo",
    // "logicMsMedian", "logicMsP99"}; the times to three significant digits.
    std::string ToJson() const;
};
