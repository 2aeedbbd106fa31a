/*
 * Turns the lab's JSON into a checked board with its events, and turns landing results back into
 * JSON. ParseInput goes down through ParseBoard and ParseEvent to small readers that each check
 * one kind of value; they are handed the value's path, so a FormatError names the place, such as
 * board.cells[3].id. On the way out, BoardJson and CheckReadsBack share MakeBoardJson, and the
 * latter feeds the written board to ParseBoard again. A key or limit changed on one side therefore
 * has to change on the other.
 */
#include "LabFormat.h"

#include <array>
#include <cmath>
#include <limits>

#include "game/board/LandingRules.h"

namespace lab {
namespace {

using nlohmann::json;

// The position is the EggStyle value: Style casts an index to the enum and StyleText indexes by
// it, so the order must follow the enum. The spellings are part of the file format, and existing
// inputs depend on them.
constexpr std::array<const char*, 8> kStyleNames{
    "None",       "Item_Mul_Points_X2", "Item_Mul_Points_X3", "Item_Mul_Points_X4",
    "Item_Sight", "Item_Push",          "Item_Bom",           "Charater"};

struct ModeName {
    GameMode mode;
    const char* name;
};
// Searched by name when reading and by value when writing, so a mode added here works both ways.
constexpr std::array<ModeName, 3> kModeNames{{{GameMode::Tutorial, "Tutorial"},
                                              {GameMode::Endless, "Endless"},
                                              {GameMode::TimeTrail, "TimeTrail"}}};

// Returns a reference into `object`, which must outlive its use. A key holding null counts as
// present and is left to the reader of the value.
const json& Field(const json& object, const char* key, const std::string& where) {
    // Checked first because find on a non-object just reports nothing found, and the message would
    // then blame a missing key.
    if (!object.is_object()) throw FormatError(where + " must be an object");
    auto found = object.find(key);
    if (found == object.end()) throw FormatError(where + " has no \"" + key + "\"");
    return *found;
}

std::string RangeText(int min, int max) {
    return std::to_string(min) + ".." + std::to_string(max);
}

// Integers are read whole, as JSON holds them (signed, or unsigned up to 2^64 - 1): one beyond
// the range is refused, never cut down to fit.
std::optional<int> WholeNumber(const json& value, int min, int max) {
    // Unsigned values must be taken first, since is_number_integer is true for them as well, and
    // 2^64 - 1 read as int64_t would turn into -1.
    if (value.is_number_unsigned()) {
        const uint64_t n = value.get<uint64_t>();
        // The order matters: a negative `max` would become huge when cast, and `n` is cast to
        // signed only once it is known to be no larger than `max`.
        if (max < 0 || n > static_cast<uint64_t>(max) || static_cast<int64_t>(n) < min) return {};
        return static_cast<int>(n);
    }
    // A number with a fraction part is refused even when whole: 3.0 is a float to the JSON
    // library.
    if (!value.is_number_integer()) return {};
    const int64_t n = value.get<int64_t>();
    if (n < min || n > max) return {};
    return static_cast<int>(n);
}

int Int(const json& value, const std::string& what, int min, int max) {
    const std::optional<int> n = WholeNumber(value, min, max);
    if (!n) throw FormatError(what + " must be an integer in " + RangeText(min, max));
    return *n;
}

int OptionalInt(const json& object, const char* key, int fallback, int min, int max,
                const std::string& where) {
    // An absent key gives the fallback without a range check; a key that is present, even with
    // null, has to pass Int. The caller has already made sure of an object.
    auto found = object.find(key);
    return found == object.end() ? fallback : Int(*found, where + "." + key, min, max);
}

float Coordinate(const json& value, const std::string& what) {
    // The range is checked on the double, before narrowing: 1000.00001 is refused although it
    // would round to 1000 as a float. Writing it as a negated <= refuses NaN as well, since
    // comparisons with NaN are false.
    if (!value.is_number() || !(std::fabs(value.get<double>()) <= kMaxCoordinate))
        throw FormatError(what + " must be a number in " +
                          RangeText(-kMaxCoordinate, kMaxCoordinate));
    return value.get<float>();
}

bool Bool(const json& value, const std::string& what) {
    if (!value.is_boolean()) throw FormatError(what + " must be true or false");
    return value.get<bool>();
}

EggStyle Style(const json& value, const std::string& what) {
    // Takes both forms: 6 and "Item_Bom" give the same style. An unknown name, 8 or 2.5 falls
    // through to the one error at the end.
    if (value.is_number()) {
        if (const std::optional<int> n =
                WholeNumber(value, 0, static_cast<int>(kStyleNames.size()) - 1))
            return static_cast<EggStyle>(*n);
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
    // Mode does not accept "None", so a board written with it fails CheckReadsBack.
    return "None";
}

// A cell of the grid: column 0..11, row 0..199.
Node Cell(const json& value, const std::string& where) {
    // Braces are evaluated left to right, so a bad x is reported before a bad y.
    return {Int(Field(value, "x", where), where + ".x", 0, LandingRules::kMaxColumn),
            Int(Field(value, "y", where), where + ".y", 0, kMaxRow)};
}

engine::Vec2 Point(const json& value, const std::string& where) {
    return {Coordinate(Field(value, "x", where), where + ".x"),
            Coordinate(Field(value, "y", where), where + ".y")};
}

int ColourId(const json& value, const std::string& where) {
    return Int(Field(value, "id", where), where + ".id", 1, kColourCount);
}

SandboxCell ParseCell(const json& value, const std::string& where) {
    SandboxCell cell;
    cell.cell = Cell(value, where);
    cell.id = ColourId(value, where);
    if (value.contains("style")) cell.style = Style(value["style"], where + ".style");
    // Without the key `alt` stays unset, which is not the same as false here; the writer puts out
    // false for both.
    if (value.contains("alt")) cell.alt = Bool(value["alt"], where + ".alt");
    return cell;
}

// A list of at most `limit` entries.
const json& List(const json& value, const std::string& what, size_t limit) {
    // Size is checked before any entry is parsed, so an overlong list costs no further work. The
    // same reference comes back, so the call can wrap a Field lookup.
    if (!value.is_array()) throw FormatError(what + " must be a list");
    if (value.size() > limit)
        throw FormatError(what + " holds " + std::to_string(value.size()) + " entries; at most " +
                          std::to_string(limit));
    return value;
}

BoardState ParseBoard(const json& value) {
    const std::string where = "board";
    // Must precede the optional keys, which are looked up without a check of their own.
    if (!value.is_object()) throw FormatError("board must be an object");
    BoardState board;
    if (value.contains("mode")) board.mode = Mode(value["mode"], "board.mode");
    board.level = OptionalInt(value, "level", 1, 1, 3, where);
    if (value.contains("isUpdateMap"))
        board.isUpdateMap = Bool(value["isUpdateMap"], "board.isUpdateMap");
    // An absent ROWS leaves `rows` empty, so whoever lays the board can tell it from a given 0.
    if (value.contains("ROWS")) board.rows = Int(value["ROWS"], "board.ROWS", 0, kMaxRows);
    board.combo = OptionalInt(value, "combo", 0, 0, kMaxCombo, where);
    board.score = OptionalInt(value, "score", 0, 0, std::numeric_limits<int>::max(), where);
    board.coefficient = OptionalInt(value, "coefficient", 1, 1, kMaxCoefficient, where);
    if (value.contains("sight")) board.sight = Bool(value["sight"], "board.sight");
    // The cells are the one required key; the list itself may be empty. Unknown keys are ignored.
    const json& cells = List(Field(value, "cells", where), "board.cells", kMaxCells);
    for (size_t i = 0; i < cells.size(); ++i)
        board.cells.push_back(ParseCell(cells[i], "board.cells[" + std::to_string(i) + "]"));
    return board;
}

Event ParseEvent(const json& value, const std::string& where) {
    Event event;
    const json& type = Field(value, "type", where);
    // Comparing JSON with text is false for other kinds of value, so a type of 5 ends in the error
    // below and needs no check of its own.
    if (type == "wallTop") {
        // `touched` keeps its default here, and a "touched" key in the input is not read.
        event.wallTop = true;
    } else if (type == "egg") {
        // No event leaves an egg above row 199 (CheckReadsBack), so none is touched there.
        event.touched = Cell(Field(value, "touched", where), where + ".touched");
    } else {
        throw FormatError(where + ".type must be \"egg\" or \"wallTop\"");
    }
    event.contact = Point(Field(value, "contact", where), where + ".contact");
    event.id = ColourId(value, where);
    if (value.contains("style")) event.style = Style(value["style"], where + ".style");
    return event;
}

const char* StyleText(EggStyle style) {
    // The style is used as the index, so it must be one of the table's eight values.
    return kStyleNames[static_cast<size_t>(style)];
}

// The board in the input's format, as `Json` keeps its keys.
template <typename Json>
Json MakeBoardJson(const BoardState& board) {
    // Made an array explicitly, so a board without cells is written as [] and not as null.
    Json cells = Json::array();
    for (const SandboxCell& c : board.cells)
        cells.push_back({{"x", c.cell.X},
                         {"y", c.cell.Y},
                         {"id", c.id},
                         {"style", StyleText(c.style)},
                         {"alt", c.alt.value_or(false)}});
    // Settings left out of the input are written with their values, an empty `rows` as 0. The
    // braces become an object because each entry is a pair that starts with a string.
    return {{"mode", ModeText(board.mode)},
            {"level", board.level},
            {"isUpdateMap", board.isUpdateMap},
            {"ROWS", board.rows.value_or(0)},
            {"combo", board.combo},
            {"score", board.score},
            {"coefficient", board.coefficient},
            {"sight", board.sight},
            {"cells", cells}};
}

Output CellJson(Node n) {
    return {{"x", n.X}, {"y", n.Y}};
}

Output StylesJson(const std::vector<EggStyle>& styles) {
    Output list = Output::array();
    for (EggStyle style : styles) list.push_back(StyleText(style));
    return list;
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
    const json& events = List(Field(value, "events", "the input"), "events", kMaxEvents);
    // List sets the upper bound only, so an empty list needs its own refusal.
    if (events.empty()) throw FormatError("events must be a non-empty list");
    for (size_t i = 0; i < events.size(); ++i)
        input.events.push_back(ParseEvent(events[i], "events[" + std::to_string(i) + "]"));
    return input;
}

Output BoardJson(const BoardState& board) {
    return MakeBoardJson<Output>(board);
}

void CheckReadsBack(const BoardState& board, const std::string& what) {
    try {
        // The parsed board is dropped; what counts is whether parsing throws. A combo of 10, for
        // instance, is refused with "board.combo must be an integer in 0..9" inside the message.
        // Plain json is used because that is the type ParseBoard takes.
        ParseBoard(MakeBoardJson<json>(board));
    } catch (const FormatError& e) {
        throw FormatError(what + " leaves a board past the input's limits (" + e.what() + ")");
    }
}

Output ResultJson(const LandingReport& report, const BoardState& after,
                  const std::vector<std::string>& log) {
    // A shot that took no cell is written as null. The explicit Output gives both branches of the
    // conditional the same type.
    return {{"cell", report.cell == Node::NoCell() ? Output(nullptr) : CellJson(report.cell)},
            {"renumbered", report.renumbered},
            {"broken", CellsJson(report.broken)},
            {"fallen", CellsJson(report.fallen)},
            {"points", report.points},
            {"score", report.score},
            {"combo", report.combo},
            {"items", StylesJson(report.items)},
            {"push", report.push},
            {"board", BoardJson(after)},
            {"log", log}};
}

}  // namespace lab
