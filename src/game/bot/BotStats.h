#pragma once
// What an automatic run reports, read from the game as it plays.
#include <array>
#include <cstdint>
#include <string>

#include "game/board/EggStyle.h"
#include "game/bot/FrameTimeHistogram.h"

struct BotStats {
    // Item eggs whose item started, by style (None and Charater stay 0).
    using StyleCounts = std::array<int64_t, static_cast<size_t>(EggStyle::Charater) + 1>;

    int64_t frames = 0;
    int64_t shots = 0;
    int64_t eggsBroken = 0;
    int64_t eggsFallen = 0;
    int64_t score = 0;  // summed over every game of the run
    int highestCombo = 0;
    int games = 0;  // games started
    StyleCounts itemsTaken{};
    int64_t bombs = 0;                // bombs the combo handed out
    int64_t pteranodonsShotDown = 0;  // flights whose egg a shot hit
    int64_t coloursAdded = 0;         // flights that reached the top with their egg
    int64_t piecesWon = 0;            // character eggs that left the view for a new piece
    int revivals = 0;                 // revives granted by a watched video
    int gameOvers = 0;                // games that reached their end
    int highestGameScore = 0;         // of the endless games seen
    int bestScore = 0;                // the stored best score, as last read
    FrameTimeHistogram logicMs;       // frame logic time of every frame

    // One line: {"frames", "shots", "eggsBroken", "eggsFallen", "score", "highestCombo",
    // "itemsTaken": {style name: count} for the six item styles, "bombs",
    // "pteranodonsShotDown", "coloursAdded", "piecesWon", "gamesPlayed", "revivals",
    // "gameOvers", "highestGameScore", "bestScore", "logicMsMedian", "logicMsP99"}; the times
    // to three significant digits.
    std::string ToJson() const;
};
