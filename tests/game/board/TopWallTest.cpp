/*
 * Checks that the wall object above the board is placed by the top row of eggs, or by the board
 * itself when there are no eggs.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/flow/screens/SetPosBoxBgr.h"

namespace {

class TopWallTest : public ::testing::Test {
  protected:
    BoardSandbox sandbox;
    Board& board = sandbox.GetBoard();
    engine::SceneObject* top = nullptr;

    void SetUp() override {
        engine::World& world = sandbox.GetHarness().GetWorld();
        auto* box = world.CreateObject("Background").AddComponent<SetPosBoxBgr>();
        top = &world.CreateObject("BoxTop");
        // The box is 1 high, so its centre lies 0.5 above its lower edge. That is the 0.5 in both
        // expected heights.
        top->AddComponent<engine::BoxCollider2D>(engine::Vec2{10.8f, 1});
        box->mBoxTop = top;
    }
};

TEST_F(TopWallTest, RidesJustAboveTheTopRow) {
    sandbox.Lay(boardtest::FullRows(0, 3));
    sandbox.Step(10);
    const Egg* highest = board.EggAt({board.mMaxCol, board.mMaxRow});
    EXPECT_NEAR(top->Position().y, highest->Object().Position().y + board.sizeBubble + 0.5f, 1e-4);
}

TEST_F(TopWallTest, StaysWhereTheBoardPutItWhileTheBoardIsEmpty) {
    sandbox.Lay({});
    GameManager::SetState(GameState::None);  // no new row comes
    // An empty board has no highest egg to measure from, so this event makes the wall take its
    // height from the board's own position.
    EventDispatcher::Instance().Dispatch(EventKey::SET_POS_BOX_TOP);
    sandbox.Step(3);
    GameManager::SetState(GameState::Playing);
    EXPECT_NEAR(top->Position().y, board.Object().Position().y + board.sizeBubble + 0.5f, 1e-4);
}

}  // namespace
