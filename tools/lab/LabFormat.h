#pragma once
// The board lab's JSON: a board and the events to apply in, one result per event out.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/flow/GameMode.h"
#include "game/scenes/BoardSandbox.h"

namespace lab {

// Bounds of an input: generous for cases made by hand or recorded from play, small enough that a
// run stays quick and its output can be read.
inline constexpr size_t kMaxInputBytes = 4 * 1024 * 1024;
inline constexpr size_t kMaxCells = 2400;  // a full grid of 200 rows
inline constexpr int kMaxRow = 199;
inline constexpr size_t kMaxEvents = 10000;
inline constexpr int kMaxRows = 1000000;     // board.ROWS
inline constexpr int kMaxCombo = 9;          // a tenth step turns into 1 at once
inline constexpr int kMaxCoordinate = 1000;  // contact points, board units
inline constexpr int kColourCount = 9;
inline constexpr int kMaxCoefficient = 4;
// The boards of all results together list at most this many cells (some 40 MB of output).
inline constexpr size_t kMaxPrintedCells = 250000;

// Input that parses as JSON but does not describe a board and its events.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BoardState {
    GameMode mode = GameMode::Endless;
    int level = 1;
    bool isUpdateMap = false;
    std::optional<int> rows;
    int combo = 0;
    int score = 0;
    int coefficient = 1;  // the score multiplier; above 1 while a multiplier item runs
    bool sight = false;   // the sight item runs
    std::vector<SandboxCell> cells;
};

struct Event {
    bool wallTop = false;
    Node touched;          // the grid egg touched, unless wallTop
    engine::Vec2 contact;  // board-local
    int id = 1;
    EggStyle style = EggStyle::None;
};

struct Input {
    BoardState board;
    std::vector<Event> events;
};

Input ParseInput(const nlohmann::json& json);

// Output keeps its keys in the order written.
using Output = nlohmann::ordered_json;
Output BoardJson(const BoardState& board);
// Throws FormatError, naming `what`, unless `board` as BoardJson writes it reads back as the
// input's board: what the lab writes, it reads.
void CheckReadsBack(const BoardState& board, const std::string& what);
// `log`: what the game logged (warnings and errors) while the event ran.
Output ResultJson(const LandingReport& report, const BoardState& after,
                  const std::vector<std::string>& log);

}  // namespace lab
