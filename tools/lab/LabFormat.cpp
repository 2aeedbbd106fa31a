#include "LabFormat.h"

#include <array>

namespace lab {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 8> kStyleNames{
    "None",       "Item_Mul_Points_X2", "Item_Mul_Points_X3", "Item_Mul_Points_X4",
    "Item_Sight", "Item_Push",          "Item_Bom",           "Charater"};

struct ModeName {
    GameMode mode;
    const char* name;
};
constexpr std::array<ModeName, 3> kModeNames{{{GameMode::Tutorial, "Tutorial"},
                                              {GameMode::Endless, "Endless"},
                                              {GameMode::TimeTrail, "TimeTrail"}}};

const json& Field(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw FormatError(where + " must be an object");
    auto found = object.find(key);
    if (found == object.end()) throw FormatError(where + " has no \"" + key + "\"");
    return *found;
}

int Int(const json& value, const std::string& what) {
    if (!value.is_number_integer()) throw FormatError(what + " must be an integer");
    return value.get<int>();
}

float Number(const json& value, const std::string& what) {
    if (!value.is_number()) throw FormatError(what + " must be a number");
    return value.get<float>();
}

bool Bool(const json& value, const std::string& what) {
    if (!value.is_boolean()) throw FormatError(what + " must be true or false");
    return value.get<bool>();
}

template <typename T>
T Optional(const json& object, const char* key, T fallback,
           T (*read)(const json&, const std::string&), const std::string& where) {
    auto found = object.find(key);
    return found == object.end() ? fallback : read(*found, where + "." + key);
}

EggStyle Style(const json& value, const std::string& what) {
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        if (n >= 0 && n < static_cast<int>(kStyleNames.size())) return static_cast<EggStyle>(n);
    } else if (value.is_string()) {
        for (size_t i = 0; i < kStyleNames.size(); ++i)
            if (value.get<std::string>() == kStyleNames[i]) return static_cast<EggStyle>(i);
    }
    throw FormatError(what + " must be a style name (None, Item_Bom, ...) or 0..7");
}

GameMode Mode(const json& value, const std::string& what) {
    if (value.is_string())
        for (const ModeName& m : kModeNames)
            if (value.get<std::string>() == m.name) return m.mode;
    throw FormatError(what + " must be \"Endless\", \"TimeTrail\" or \"Tutorial\"");
}

const char* ModeText(GameMode mode) {
    for (const ModeName& m : kModeNames)
        if (m.mode == mode) return m.name;
    return "None";
}

Node Cell(const json& value, const std::string& where) {
    return {Int(Field(value, "x", where), where + ".x"),
            Int(Field(value, "y", where), where + ".y")};
}

engine::Vec2 Point(const json& value, const std::string& where) {
    return {Number(Field(value, "x", where), where + ".x"),
            Number(Field(value, "y", where), where + ".y")};
}

SandboxCell ParseCell(const json& value, const std::string& where) {
    SandboxCell cell;
    cell.cell = Cell(value, where);
    cell.id = Int(Field(value, "id", where), where + ".id");
    if (cell.id < 1 || cell.id > 9) throw FormatError(where + ".id must be 1..9");
    if (value.contains("style")) cell.style = Style(value["style"], where + ".style");
    if (value.contains("alt")) cell.alt = Bool(value["alt"], where + ".alt");
    return cell;
}

BoardState ParseBoard(const json& value) {
    const std::string where = "board";
    if (!value.is_object()) throw FormatError("board must be an object");
    BoardState board;
    if (value.contains("mode")) board.mode = Mode(value["mode"], "board.mode");
    board.level = Optional<int>(value, "level", 1, Int, where);
    if (board.level < 1 || board.level > 3) throw FormatError("board.level must be 1..3");
    board.isUpdateMap = Optional<bool>(value, "isUpdateMap", false, Bool, where);
    if (value.contains("ROWS")) board.rows = Int(value["ROWS"], "board.ROWS");
    board.combo = Optional<int>(value, "combo", 0, Int, where);
    board.score = Optional<int>(value, "score", 0, Int, where);
    const json& cells = Field(value, "cells", where);
    if (!cells.is_array()) throw FormatError("board.cells must be a list");
    for (size_t i = 0; i < cells.size(); ++i)
        board.cells.push_back(ParseCell(cells[i], "board.cells[" + std::to_string(i) + "]"));
    return board;
}

Event ParseEvent(const json& value, const std::string& where) {
    Event event;
    const json& type = Field(value, "type", where);
    if (type == "wallTop") {
        event.wallTop = true;
    } else if (type == "egg") {
        event.touched = Cell(Field(value, "touched", where), where + ".touched");
    } else {
        throw FormatError(where + ".type must be \"egg\" or \"wallTop\"");
    }
    event.contact = Point(Field(value, "contact", where), where + ".contact");
    event.id = Int(Field(value, "id", where), where + ".id");
    if (event.id < 1 || event.id > 9) throw FormatError(where + ".id must be 1..9");
    if (value.contains("style")) event.style = Style(value["style"], where + ".style");
    return event;
}

Output CellJson(Node n) {
    return {{"x", n.X}, {"y", n.Y}};
}

Output CellsJson(const std::vector<Node>& cells) {
    Output list = Output::array();
    for (const Node& n : cells) list.push_back(CellJson(n));
    return list;
}

}  // namespace

Input ParseInput(const json& value) {
    Input input;
    input.board = ParseBoard(Field(value, "board", "the input"));
    const json& events = Field(value, "events", "the input");
    if (!events.is_array() || events.empty()) throw FormatError("events must be a non-empty list");
    for (size_t i = 0; i < events.size(); ++i)
        input.events.push_back(ParseEvent(events[i], "events[" + std::to_string(i) + "]"));
    return input;
}

Output BoardJson(const BoardState& board) {
    Output cells = Output::array();
    for (const SandboxCell& c : board.cells)
        cells.push_back({{"x", c.cell.X},
                         {"y", c.cell.Y},
                         {"id", c.id},
                         {"style", kStyleNames[static_cast<size_t>(c.style)]},
                         {"alt", c.alt.value_or(false)}});
    return {{"mode", ModeText(board.mode)},
            {"level", board.level},
            {"isUpdateMap", board.isUpdateMap},
            {"ROWS", board.rows.value_or(0)},
            {"combo", board.combo},
            {"score", board.score},
            {"cells", cells}};
}

Output ResultJson(const LandingReport& report, const BoardState& after) {
    return {{"cell", report.cell == Node::NoCell() ? Output(nullptr) : CellJson(report.cell)},
            {"renumbered", report.renumbered},
            {"broken", CellsJson(report.broken)},
            {"fallen", CellsJson(report.fallen)},
            {"points", report.points},
            {"score", report.score},
            {"combo", report.combo},
            {"board", BoardJson(after)}};
}

}  // namespace lab
