#include "game/scenes/BoardSandbox.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"

namespace {

// Eggs still in the scene besides the grid: the slingshot's, and any a landing left behind.
size_t EggsOffTheGrid(BoardSandbox& sandbox) {
    return sandbox.GetHarness().GetWorld().FindComponents<Egg>().size() -
           sandbox.GetBoard().dictionNode.size();
}

// Long runs of landings, as the board lab makes them, leave nothing behind: whatever the mode
// does with a top-wall shot, the eggs besides the grid stay as many as after the first.
class BoardSandboxRunTest : public ::testing::TestWithParam<GameMode> {};

TEST_P(BoardSandboxRunTest, TopWallShotsLeaveNoEggBehind) {
    BoardSandbox sandbox({.mode = GetParam(), .shooter = true, .items = true});
    std::vector<SandboxCell> topRow;
    for (int x = 0; x < 6; ++x) topRow.push_back({{x, 0}, 1});
    sandbox.Lay(topRow);
    sandbox.ClearOffBoard();
    const auto land = [&] {
        sandbox.TouchWallTop({5.0f, 2.0f}, 2);
        sandbox.ClearOffBoard();
    };
    land();
    const size_t first = EggsOffTheGrid(sandbox);
    for (int i = 0; i < 40; ++i) land();
    EXPECT_EQ(EggsOffTheGrid(sandbox), first);
}

INSTANTIATE_TEST_SUITE_P(Modes, BoardSandboxRunTest,
                         ::testing::Values(GameMode::Endless, GameMode::TimeTrail,
                                           GameMode::Tutorial),
                         [](const auto& info) {
                             switch (info.param) {
                                 case GameMode::TimeTrail:
                                     return "TimeTrail";
                                 case GameMode::Tutorial:
                                     return "Tutorial";
                                 default:
                                     return "Endless";
                             }
                         });

}  // namespace
