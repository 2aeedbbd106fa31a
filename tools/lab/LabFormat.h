#pragma once
// The board lab's JSON: a board and the events to apply in, one result per event out.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/flow/GameMode.h"
#include "game/scenes/BoardSandbox.h"

namespace lab {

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
Output ResultJson(const LandingReport& report, const BoardState& after);

}  // namespace lab
