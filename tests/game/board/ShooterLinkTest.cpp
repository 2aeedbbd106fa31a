/*
 * Checks the static link through which the board asks a shooter for its state and for the cell a
 * landing egg takes. A fake shooter registers itself when built and unregisters when destroyed, so
 * declaring one in a test body is all that connects it. The first tests read the static queries
 * with and without a shooter. The parameterized test lands a shot and compares the question the
 * fake recorded with the cell the board then filled. The current link is shared state, so a fake
 * must be gone before a test that expects none.
 */
#include "game/board/ShooterLink.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BoardTestSupport.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using boardtest::FullRows;

// A stand-in shooter with a fixed state; records what the board asked it.
class FakeShooter : public ShooterLink {
  public:
    FakeShooter() { Register(this); }
    ~FakeShooter() override { Unregister(this); }

    bool shot = false;
    float speed = 0;
    Egg* loaded = nullptr;
    Egg* prepared = nullptr;
    // Left at its default this is the answer for no cell found, and the landing then reports
    // Node::NoCell().
    ChosenCell answer;
    // Empty until the board asks for a cell, so a test can tell that the question was put at all.
    std::optional<engine::Vec2> askedAt;
    const Egg* askedAbout = nullptr;

    bool HasShot() const override { return shot; }
    float LaunchSpeed() const override { return speed; }
    Egg* LoadedOrNextEgg() const override { return loaded; }
    Egg* PreparedEgg() const override { return prepared; }
    ChosenCell ChooseCellAgainstEgg(Egg& touched, engine::Vec2 hit) override {
        askedAbout = &touched;
        askedAt = hit;
        return answer;
    }
    ChosenCell ChooseCellAgainstWallTop(engine::Vec2 hit) override {
        askedAt = hit;
        return answer;
    }
};

TEST(ShooterLinkTest, WithoutAShooterNothingIsShotOrLoaded) {
    BoardSandbox sandbox;
    ASSERT_EQ(ShooterLink::Current(), nullptr);
    EXPECT_FALSE(ShooterLink::FirstShoot());
    EXPECT_EQ(ShooterLink::Speed(), 0);
    EXPECT_EQ(ShooterLink::CurrentOrNextEgg(), nullptr);
    EXPECT_EQ(ShooterLink::ReadyNextEgg(), nullptr);
    Egg& shot = sandbox.MakeShot(1, EggStyle::None, {0, -5});
    EXPECT_EQ(shot.mRigid->Velocity(), engine::Vec2{});
}

TEST(ShooterLinkTest, TheBoardReadsTheRegisteredShooter) {
    BoardSandbox sandbox;
    Egg& loaded = boardtest::LoadedEgg(sandbox, 1);
    Egg& prepared = boardtest::LoadedEgg(sandbox, 2);
    FakeShooter shooter;
    shooter.shot = true;
    shooter.speed = 7;
    shooter.loaded = &loaded;
    shooter.prepared = &prepared;
    EXPECT_EQ(ShooterLink::Current(), &shooter);
    EXPECT_TRUE(ShooterLink::FirstShoot());
    EXPECT_EQ(ShooterLink::CurrentOrNextEgg(), &loaded);
    EXPECT_EQ(ShooterLink::ReadyNextEgg(), &prepared);
    // The shot takes its speed while it is being made, so the fake has to be registered with speed
    // 7 before this call.
    Egg& shot = sandbox.MakeShot(1, EggStyle::None, {0, -5});
    EXPECT_NEAR(shot.mRigid->Velocity().y, 7, 1e-4);
}

TEST(ShooterLinkTest, UnregisteringAnotherLinkKeepsTheCurrentOne) {
    FakeShooter first;
    {
        FakeShooter second;
        ASSERT_EQ(ShooterLink::Current(), &second);
        // The later fake replaced this one as the current link, so removing it must leave the
        // later one in place.
        ShooterLink::Unregister(&first);
        EXPECT_EQ(ShooterLink::Current(), &second);
    }
    // The link is empty although first is still alive. Its destructor will unregister it a second
    // time, which must do nothing.
    EXPECT_EQ(ShooterLink::Current(), nullptr);
}

struct ChoiceCase {
    std::string name;
    bool againstWallTop;
    bool cellFree;  // false: the shooter finds no cell

    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class ShooterChoosesTheCellTest : public ::testing::TestWithParam<ChoiceCase> {};

// A landing asks the registered shooter, not the board's own rules, where the egg goes.
TEST_P(ShooterChoosesTheCellTest, TheShotTakesTheShootersAnswer) {
    const ChoiceCase c = GetParam();
    BoardSandbox sandbox{{.mode = c.againstWallTop ? GameMode::TimeTrail : GameMode::Endless}};
    Board& board = sandbox.GetBoard();
    // Row 0 stays empty in this layout, so cell {4, 0} is free for the shot.
    sandbox.Lay(FullRows(1, 2));
    FakeShooter shooter;
    const Node cell{4, 0};
    const engine::Vec2 position{board.ColumnX(cell.X, board.IsRowShifted(cell.Y)), 0};
    if (c.cellFree) shooter.answer = {cell, position};

    // One bubble size straight below the egg in {4, 1}, in the board's local space. The shooter is
    // asked in world space, which is why the check below transforms this point first.
    const engine::Vec2 contact =
        board.EggAt({4, 1})->Object().LocalPosition() - engine::Vec2{0, board.sizeBubble};
    const LandingReport report = c.againstWallTop ? sandbox.TouchWallTop(contact, 2)
                                                  : sandbox.LandAgainstEgg({4, 1}, contact, 2);

    ASSERT_TRUE(shooter.askedAt.has_value());
    EXPECT_NEAR(engine::Vec2::Distance(*shooter.askedAt, board.Object().TransformPoint(contact)), 0,
                1e-4);
    if (!c.againstWallTop) {
        EXPECT_EQ(shooter.askedAbout, board.EggAt({4, 1}));
    }
    if (!c.cellFree) {
        // Without a cell the egg is not put on the board, so there is no landed egg to measure.
        EXPECT_EQ(report.cell, Node::NoCell());
        EXPECT_FALSE(board.EggAt(cell));
        return;
    }
    EXPECT_EQ(report.cell, cell);
    const Egg* landed = board.EggAt(cell);
    ASSERT_NE(landed, nullptr);
    EXPECT_NEAR(engine::Vec2::Distance(landed->Object().LocalPosition(), position), 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Landings, ShooterChoosesTheCellTest,
                         ::testing::Values(ChoiceCase{"AgainstAnEgg", false, true},
                                           ChoiceCase{"AgainstAnEggWithNoCell", false, false},
                                           ChoiceCase{"AgainstTheTopWall", true, true},
                                           ChoiceCase{"AgainstTheTopWallWithNoCell", true, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
