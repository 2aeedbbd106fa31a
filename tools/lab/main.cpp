// eggsling-lab: lands shots on a board described in JSON and prints, per shot, the cell taken,
// what broke and fell, the points, and the board after. Reads the file named by its argument,
// or standard input. See tools/README.md.
#include <fstream>
#include <iostream>
#include <iterator>

#include "LabFormat.h"
#include "engine/core/Log.h"
#include "game/board/Board.h"

namespace {

constexpr int kInputError = 2;

std::string ReadAll(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

lab::BoardState Snapshot(const BoardSandbox& sandbox, const lab::BoardState& start) {
    const Board& board = sandbox.GetBoard();
    lab::BoardState state = start;
    state.isUpdateMap = board.isUpdateMap;
    state.rows = board.ROWS;
    state.combo = board.mCombo;
    state.score = board.mScore;
    state.cells = sandbox.Cells();
    return state;
}

lab::Output Run(const lab::Input& input) {
    BoardSandbox sandbox({.mode = input.board.mode, .level = input.board.level, .shooter = true});
    Board& board = sandbox.GetBoard();
    sandbox.Lay(input.board.cells, input.board.isUpdateMap, input.board.rows);
    board.mCombo = input.board.combo;
    board.mScore = input.board.score;
    lab::Output results = lab::Output::array();
    for (const lab::Event& e : input.events) {
        const LandingReport report =
            e.wallTop ? sandbox.TouchWallTop(e.contact, e.id, e.style)
                      : sandbox.LandAgainstEgg(e.touched, e.contact, e.id, e.style);
        results.push_back(lab::ResultJson(report, Snapshot(sandbox, input.board)));
    }
    return {{"results", results}};
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetLogQuiet(true);
    if (argc > 2) {
        std::cerr << "usage: eggsling-lab [input.json]   (standard input without a file)\n";
        return kInputError;
    }
    std::string text;
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "eggsling-lab: cannot read " << argv[1] << "\n";
            return kInputError;
        }
        text = ReadAll(file);
    } else {
        text = ReadAll(std::cin);
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::cerr << "eggsling-lab: the input is not valid JSON (" << e.what() << ")\n";
        return kInputError;
    }
    try {
        std::cout << Run(lab::ParseInput(json)).dump(2) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "eggsling-lab: " << e.what() << "\n";
        return kInputError;
    }
    return 0;
}
