// eggsling-lab: lands shots on a board described in JSON and prints, per shot, the cell taken,
// what broke and fell, the points, and the board after. Reads the file named by its argument,
// or standard input. See tools/README.md.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "LabFormat.h"
#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"
#include "game/board/Board.h"
#include "game/items/ItemController.h"

namespace {

constexpr int kOutputError = 1;
constexpr int kInputError = 2;

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string TooLarge(const std::string& name) {
    return name + " is larger than " + std::to_string(lab::kMaxInputBytes / (1024 * 1024)) + " MiB";
}

// Reads `fd` to its end, up to the input limit. Returns why it could not, or "".
std::string ReadBounded(int fd, const std::string& name, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return {};
        if (got < 0) {
            if (errno == EINTR) continue;
            return SystemError("cannot read " + name);
        }
        if (text.size() + static_cast<size_t>(got) > lab::kMaxInputBytes) return TooLarge(name);
        text.append(buffer, static_cast<size_t>(got));
    }
}

std::string ReadStandardInput(std::string& text) {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode))
        return "standard input is a folder";
    return ReadBounded(STDIN_FILENO, "standard input", text);
}

// Only a regular file is read: a folder, a device or a FIFO is refused before any read, and
// the open does not wait for a FIFO's writer.
std::string ReadFile(const std::string& path, std::string& text) {
    const std::error_code error = engine::ReadRegularFile(path, lab::kMaxInputBytes, text);
    if (!error) return {};
    if (error == engine::FileReadError::NotRegularFile) return path + " is not a regular file";
    if (error == engine::FileReadError::TooLarge) return TooLarge(path);
    return "cannot read " + path + ": " + error.message();
}

// The game's warnings and errors, kept for the results instead of the console.
class LogLines {
  public:
    LogLines()
        : id_(engine::AddLogObserver([this](engine::LogLevel level, const std::string& message) {
              if (level == engine::LogLevel::Warning) lines_.push_back("warning: " + message);
              if (level == engine::LogLevel::Error) lines_.push_back("error: " + message);
          })) {}
    ~LogLines() { engine::RemoveLogObserver(id_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

  private:
    std::vector<std::string> lines_;
    int id_;
};

lab::BoardState Snapshot(const BoardSandbox& sandbox, const lab::BoardState& start) {
    const Board& board = sandbox.GetBoard();
    lab::BoardState state = start;
    state.isUpdateMap = board.isUpdateMap;
    state.rows = board.ROWS;
    state.combo = board.mCombo;
    state.score = board.mScore;
    if (const ItemController* items = sandbox.Items()) {
        state.coefficient = items->Coefficient();
        state.sight = items->IsUseItemSight();
    }
    state.cells = sandbox.Cells();
    return state;
}

// `json` as dump(2) writes it, every line moved right by `indent` spaces.
std::string Indented(const lab::Output& json, int indent) {
    const std::string margin(static_cast<size_t>(indent), ' ');
    std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out = margin;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out += c;
        if (c == '\n') out += margin;
    }
    return out;
}

// The output text: {"results": [...]} as dump(2) writes it. Built one result at a time, so a
// long run holds text rather than a tree of every board.
std::string Run(const lab::Input& input) {
    LogLines log;
    BoardSandbox sandbox(
        {.mode = input.board.mode, .level = input.board.level, .shooter = true, .items = true});
    Board& board = sandbox.GetBoard();
    sandbox.Lay(input.board.cells, input.board.isUpdateMap, input.board.rows);
    board.mCombo = input.board.combo;
    board.mScore = input.board.score;
    sandbox.SetItems(input.board.coefficient, input.board.sight);
    sandbox.ClearOffBoard();

    std::string text = "{\n  \"results\": [";
    size_t printedCells = 0;
    for (size_t i = 0; i < input.events.size(); ++i) {
        const lab::Event& e = input.events[i];
        const LandingReport report =
            e.wallTop ? sandbox.TouchWallTop(e.contact, e.id, e.style)
                      : sandbox.LandAgainstEgg(e.touched, e.contact, e.id, e.style);
        const lab::BoardState after = Snapshot(sandbox, input.board);
        lab::CheckReadsBack(after, "events[" + std::to_string(i) + "]");
        printedCells += after.cells.size();
        if (printedCells > lab::kMaxPrintedCells)
            throw lab::FormatError("the boards of the results would list more than " +
                                   std::to_string(lab::kMaxPrintedCells) +
                                   " cells; give fewer events or a smaller board");
        text += i == 0 ? "\n" : ",\n";
        text += Indented(lab::ResultJson(report, after, log.Take()), 4);
        sandbox.ClearOffBoard();
        sandbox.SettleItems();
    }
    return text + "\n  ]\n}\n";
}

bool WriteOut(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

int Fail(int code, const std::string& message) {
    std::cerr << "eggsling-lab: " << message << "\n";
    return code;
}

// Fills `inputPath` from the command line. Returns the exit code when the lab should stop: 0
// after --help or --version, 2 for a command line it refuses (one line on standard error).
std::optional<int> ParseCommandLine(int argc, char** argv, std::optional<std::string>& inputPath) {
    CLI::App cli{
        "Lands shots on a board described in JSON and prints, as JSON, what the game\n"
        "does with each: the cell the shot takes, what breaks and falls, the points,\n"
        "the combo, the items started and the board afterwards. It runs the game's own\n"
        "board code without a window, so its answers are the game's: a developer's\n"
        "tool for trying boards and recording cases.",
        "eggsling-lab"};
    cli.set_version_flag("--version", std::string("eggsling-lab ") + EGGSLING_VERSION,
                         "Print the version and exit");
    cli.add_option("FILE", inputPath, "The board and its shots in JSON (standard input without it)")
        ->type_name("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& e) {
        return Fail(kInputError, e.what());
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that quits early makes the write fail with EPIPE, reported as a write error,
    // instead of killing the lab without a word.
    std::signal(SIGPIPE, SIG_IGN);
    engine::SetLogConsole(false);
    std::optional<std::string> inputPath;
    if (const std::optional<int> exit = ParseCommandLine(argc, argv, inputPath)) return *exit;
    std::string text;
    const std::string error = inputPath ? ReadFile(*inputPath, text) : ReadStandardInput(text);
    if (!error.empty()) return Fail(kInputError, error);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return Fail(kInputError, std::string("the input is not valid JSON (") + e.what() + ")");
    }
    std::string output;
    try {
        output = Run(lab::ParseInput(json));
    } catch (const std::exception& e) {
        return Fail(kInputError, e.what());
    }
    if (!WriteOut(output)) return Fail(kOutputError, SystemError("cannot write the results"));
    return 0;
}
