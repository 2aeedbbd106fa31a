// Runs the built eggsling-lab on JSON cases and reads its answers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct LabRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class BoardLabTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("eggsling-lab-" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    LabRun Run(const std::string& input) {
        const auto in = dir / "input.json", err = dir / "stderr.txt";
        std::ofstream(in) << input;
        const std::string command = std::string("'") + EGGSLING_LAB_BINARY + "' '" + in.string() +
                                    "' 2>'" + err.string() + "'";
        LabRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream errors(err);
        run.err.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
        return run;
    }

    json Results(const json& input) {
        const LabRun run = Run(input.dump());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const json out = json::parse(run.out, nullptr, false);
        EXPECT_FALSE(out.is_discarded()) << run.out;
        return out.is_discarded() ? json::array() : out["results"];
    }
};

json Cell(int x, int y) {
    return {{"x", x}, {"y", y}};
}

// Row 2 full of colour 1, a colour-2 pair at (4, 1) and (5, 1), a colour-3 chain below it.
json ChainBoard() {
    json cells = json::array();
    for (int x = 0; x < 12; ++x) cells.push_back({{"x", x}, {"y", 2}, {"id", 1}});
    cells.push_back({{"x", 4}, {"y", 1}, {"id", 2}});
    cells.push_back({{"x", 5}, {"y", 1}, {"id", 2}});
    cells.push_back({{"x", 5}, {"y", 0}, {"id", 3}});
    cells.push_back({{"x", 6}, {"y", 0}, {"id", 3}});
    return {{"mode", "Endless"}, {"cells", cells}};
}

// s = 0.45, h = s * sqrt(3): (4, 1) sits at (9s, h); its left rim is 0.45 further left.
const json kLeftOfFourOne = {{"x", 9 * 0.45 - 0.45}, {"y", 0.7794}};

TEST_F(BoardLabTest, BreaksTheGroupAndDropsWhatHangsFromIt) {
    const json results = Results(
        {{"board", ChainBoard()},
         {"events",
          {{{"type", "egg"}, {"touched", Cell(4, 1)}, {"contact", kLeftOfFourOne}, {"id", 2}}}}});
    ASSERT_EQ(results.size(), 1u);
    const json& r = results[0];
    EXPECT_EQ(r["cell"], Cell(3, 1));
    EXPECT_EQ(r["renumbered"], false);
    EXPECT_EQ(r["broken"], json::array({Cell(3, 1), Cell(4, 1), Cell(5, 1)}));
    EXPECT_EQ(r["fallen"], json::array({Cell(5, 0), Cell(6, 0)}));
    EXPECT_EQ(r["points"], 10);
    EXPECT_EQ(r["score"], 10);
    EXPECT_EQ(r["combo"], 1);
    EXPECT_EQ(r["board"]["cells"].size(), 12u);
}

TEST_F(BoardLabTest, EventsApplyOneAfterAnother) {
    json board = ChainBoard();
    board["combo"] = 3;
    board["score"] = 100;
    const json landing = {{"type", "egg"},
                          {"touched", Cell(0, 2)},
                          {"contact", {{"x", -0.45}, {"y", 2 * 0.7794}}},
                          {"id", 4}};
    const json results = Results({{"board", board}, {"events", {landing, landing}}});
    ASSERT_EQ(results.size(), 2u);
    // Column 0 from the left goes below; once that cell is taken, the nearest free one is above.
    EXPECT_EQ(results[0]["cell"], Cell(0, 1));
    EXPECT_EQ(results[1]["cell"], Cell(0, 3));
    EXPECT_EQ(results[0]["combo"], 0);
    EXPECT_EQ(results[0]["score"], 100);
    EXPECT_EQ(results[1]["board"]["cells"].size(), 18u);
}

TEST_F(BoardLabTest, LandingBelowRowZeroRenumbers) {
    json cells = json::array();
    for (int x = 0; x < 12; ++x) cells.push_back({{"x", x}, {"y", 0}, {"id", 1}});
    const json results = Results({{"board", {{"cells", cells}}},
                                  {"events",
                                   {{{"type", "egg"},
                                     {"touched", Cell(3, 0)},
                                     {"contact", {{"x", 6 * 0.45 - 0.2}, {"y", -0.4}}},
                                     {"id", 2}}}}});
    const json& r = results[0];
    EXPECT_EQ(r["renumbered"], true);
    EXPECT_EQ(r["cell"], Cell(2, 0));
    EXPECT_EQ(r["board"]["ROWS"], 2);
    EXPECT_EQ(r["board"]["isUpdateMap"], true);
    EXPECT_EQ(r["board"]["cells"].back(),
              (json{{"x", 11}, {"y", 1}, {"id", 1}, {"style", "None"}, {"alt", false}}));
}

TEST_F(BoardLabTest, TopWallTakesTheShotInTimeTrail) {
    json cells = json::array();
    for (int x = 0; x < 6; ++x) cells.push_back({{"x", x}, {"y", 0}, {"id", 1}});
    const json wall = {
        {"type", "wallTop"}, {"contact", {{"x", 10 * 0.45 + 2.5 * 0.45}, {"y", 0.45}}}, {"id", 2}};
    const json trail =
        Results({{"board", {{"mode", "TimeTrail"}, {"cells", cells}}}, {"events", {wall}}});
    EXPECT_EQ(trail[0]["cell"], Cell(6, 0));
    const json endless =
        Results({{"board", {{"mode", "Endless"}, {"cells", cells}}}, {"events", {wall}}});
    EXPECT_TRUE(endless[0]["cell"].is_null());
    EXPECT_EQ(endless[0]["board"]["cells"].size(), 6u);
}

struct BadInput {
    const char* text;
    const char* message;
};

class BoardLabErrorTest : public BoardLabTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BoardLabErrorTest, RejectsWithExitCodeTwo) {
    const LabRun run = Run(GetParam().text);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BoardLabErrorTest,
    ::testing::Values(
        BadInput{"{\"board\": ", "not valid JSON"}, BadInput{"[1, 2]", "must be an object"},
        BadInput{R"({"board": {"cells": []}})", "has no \"events\""},
        BadInput{
            R"({"board": {"cells": [{"x": 0, "y": 0, "id": 12}]}, "events": [{"type": "wallTop", "contact": {"x": 0, "y": 0}, "id": 1}]})",
            "id must be 1..9"},
        BadInput{
            R"({"board": {"cells": []}, "events": [{"type": "egg", "touched": {"x": 1, "y": 1}, "contact": {"x": 0, "y": 0}, "id": 1}]})",
            "no egg at (1, 1)"},
        BadInput{
            R"({"board": {"cells": [], "mode": "Arcade"}, "events": [{"type": "wallTop", "contact": {"x": 0, "y": 0}, "id": 1}]})",
            "board.mode"}));

}  // namespace
