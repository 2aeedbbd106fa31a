/*
 * Takes single eggs on a sandbox board through reset, styling, breaking, vibrating, falling and
 * flight, and checks the state each step leaves behind. Tests that only change an egg's state look
 * at it at once; those about vibration and flight step the sandbox first, because their results
 * come from tweens and physics over several frames. Item effects are read from a FakeItems that
 * records the calls a break makes. Style, FakeItems and game state must be in place before
 * DeactiveEgg, which acts on them immediately.
 */
#include "game/board/Egg.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/EggLayers.h"
#include "game/board/EggTemplates.h"
#include "game/flow/GameManager.h"
#include "game/flow/PoolManager.h"

namespace {

using boardtest::FullRows;

// Gives the enumerator's own spelling, used both in test names and in failure messages. A value
// outside the switch falls through to "Unknown".
const char* StyleName(EggStyle style) {
    switch (style) {
        case EggStyle::None:
            return "None";
        case EggStyle::Item_Mul_Points_X2:
            return "Item_Mul_Points_X2";
        case EggStyle::Item_Mul_Points_X3:
            return "Item_Mul_Points_X3";
        case EggStyle::Item_Mul_Points_X4:
            return "Item_Mul_Points_X4";
        case EggStyle::Item_Sight:
            return "Item_Sight";
        case EggStyle::Item_Push:
            return "Item_Push";
        case EggStyle::Item_Bom:
            return "Item_Bom";
        case EggStyle::Charater:
            return "Charater";
    }
    return "Unknown";
}

// Works for any case struct with a `style` field. GoogleTest needs unique names within a suite, so
// a style may appear only once in a table that uses this.
template <typename Case>
std::string StyleCaseName(const ::testing::TestParamInfo<Case>& info) {
    return StyleName(info.param.style);
}

// The texture names the tests compare against: plain egg, broken egg, then the pictures for the
// styles. They only have to differ from one another for a wrong picture to show up.
const EggPictures kPictures{
    "egg", "egg-broken", {"bomb", "push", "x2", "x3", "x4", "sight", "character"}};

class EggTest : public ::testing::Test {
  protected:
    // The shooter is needed by the vibration test, which puts an egg into its loader.
    BoardSandbox sandbox{{.shooter = true}};
    // Bound to the sandbox above, so it has to stay declared after it.
    Board& board = sandbox.GetBoard();

    // An egg of a template with pictures, from outside the board's pools.
    Egg& Pictured() {
        // A function-local static, so id 42 is registered once per process however many tests ask
        // for an egg.
        static engine::Template& tpl = RegisterEggTemplate(42, kPictures);
        engine::SceneObject* object = engine::Resources::Instantiate(tpl, &board.Object());
        Egg* egg = object->GetComponent<Egg>();
        // Starts the egg from the loadable state that ResetMakesALoadableEgg describes, so a test
        // only sets what it is about.
        egg->Reset();
        return *egg;
    }
    // The picture sits on the egg's image object, not on the egg's own object.
    static const std::string& Picture(const Egg& egg) {
        return egg.mImage_Egg->GetComponent<engine::SpriteRenderer>()->texture;
    }
    static const engine::SceneObject& Badge(const Egg& egg) { return *egg.mBadge.Get(); }
};

// Dirties the egg before the second Reset, since the one in Pictured() would otherwise hide a
// field that Reset forgets.
TEST_F(EggTest, ResetMakesALoadableEgg) {
    Egg& egg = Pictured();
    // A bomb egg has layer 13 and tag "Item", so finding 11 and "EggShoot" below proves that Reset
    // undid the style.
    egg.SetEggStyle(EggStyle::Item_Bom);
    egg.isFinish = egg.isFallDown = egg.isRow_Alternate = true;
    egg.Reset();
    EXPECT_EQ(egg.Object().Layer(), 11);
    EXPECT_EQ(egg.Object().Tag(), "EggShoot");
    EXPECT_EQ(egg.gridPosition, Node::NoCell());
    EXPECT_EQ(egg.EggStyle(), EggStyle::None);
    EXPECT_FALSE(egg.isFinish || egg.isFallDown || egg.isRow_Alternate || egg.IsVibrate());
    EXPECT_FALSE(egg.mCollider->Enabled());
    EXPECT_EQ(egg.mRigid->GravityScale(), 0);
    EXPECT_EQ(egg.mRigid->Constraints(), engine::Freeze::None);
}

// What a style should look like. Bomb and character replace the egg's picture and have no badge;
// the other items keep the plain picture and show a badge on top.
struct StyleCase {
    EggStyle style;
    int layer;
    const char* tag;
    const char* picture;
    const char* badge;  // null: hidden

    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << StyleName(c.style); }
};

class EggStyleTest : public EggTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(EggStyleTest, ShowsItsKind) {
    const StyleCase& c = GetParam();
    Egg& egg = Pictured();
    egg.SetEggStyle(c.style);
    EXPECT_EQ(egg.Object().Layer(), c.layer);
    EXPECT_EQ(egg.Object().Tag(), c.tag);
    EXPECT_EQ(Picture(egg), c.picture);
    // A plain, bomb or character egg hides the badge object, so its texture is only compared when
    // a badge is expected.
    EXPECT_EQ(Badge(egg).ActiveSelf(), c.badge != nullptr);
    if (c.badge) {
        EXPECT_EQ(Badge(egg).GetComponent<engine::SpriteRenderer>()->texture, c.badge);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, EggStyleTest,
    ::testing::Values(StyleCase{EggStyle::None, 11, "EggShoot", "egg", nullptr},
                      StyleCase{EggStyle::Item_Mul_Points_X2, 13, "Item", "egg", "x2"},
                      StyleCase{EggStyle::Item_Mul_Points_X3, 13, "Item", "egg", "x3"},
                      StyleCase{EggStyle::Item_Mul_Points_X4, 13, "Item", "egg", "x4"},
                      StyleCase{EggStyle::Item_Sight, 13, "Item", "egg", "sight"},
                      StyleCase{EggStyle::Item_Push, 13, "Item", "egg", "push"},
                      StyleCase{EggStyle::Item_Bom, 13, "Item", "bomb", nullptr},
                      StyleCase{EggStyle::Charater, 11, "EggShoot", "character", nullptr}),
    StyleCaseName<StyleCase>);

// The body is frozen first, so the break has to set an egg moving that was held still. No frame is
// stepped before the checks, so the speed is read before gravity could alter it.
TEST_F(EggTest, BreakingDropsAtAFixedSpeedWithTheBrokenPicture) {
    Egg& egg = Pictured();
    egg.SetFreezeBody();
    egg.DeactiveEgg();
    EXPECT_EQ(egg.Object().Layer(), 0);
    EXPECT_EQ(egg.Object().Tag(), "Untagged");
    EXPECT_FALSE(egg.mCollider->Enabled());
    EXPECT_TRUE(egg.isFallDown);
    EXPECT_EQ(egg.mRigid->Velocity(), (engine::Vec2{0, -10}));
    EXPECT_EQ(Picture(egg), "egg-broken");
}

// The calls a break should make on the item controller. `multipliers` is a list so that value and
// number of calls are checked together: {2} means exactly one call, with 2.
struct ItemCase {
    EggStyle style;
    std::vector<int> multipliers;
    int sights, pushes, booms;

    friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << StyleName(c.style); }
};

class EggItemTest : public EggTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(EggItemTest, BreakingAnItemEggStartsItsItem) {
    // Registers itself when constructed, so it has to exist before the egg breaks, and unregisters
    // at the end of the test.
    boardtest::FakeItems items;
    Egg& egg = Pictured();
    egg.SetEggStyle(GetParam().style);
    egg.DeactiveEgg();
    EXPECT_EQ(items.multipliers, GetParam().multipliers);
    EXPECT_EQ(items.sights, GetParam().sights);
    EXPECT_EQ(items.pushes, GetParam().pushes);
    EXPECT_EQ(items.booms, GetParam().booms);
    // Compared with `booms` on purpose: a bomb shows its effect once per explosion, and no other
    // style shows it.
    EXPECT_EQ(items.boomEffects, GetParam().booms);
}

INSTANTIATE_TEST_SUITE_P(Items, EggItemTest,
                         ::testing::Values(ItemCase{EggStyle::Item_Mul_Points_X2, {2}, 0, 0, 0},
                                           ItemCase{EggStyle::Item_Mul_Points_X3, {3}, 0, 0, 0},
                                           ItemCase{EggStyle::Item_Mul_Points_X4, {4}, 0, 0, 0},
                                           ItemCase{EggStyle::Item_Sight, {}, 1, 0, 0},
                                           ItemCase{EggStyle::Item_Push, {}, 0, 1, 0},
                                           ItemCase{EggStyle::Item_Bom, {}, 0, 0, 1},
                                           ItemCase{EggStyle::Charater, {}, 0, 0, 0}),
                         StyleCaseName<ItemCase>);

// Breaks a sight egg, which would start its item during play, while the state is Over. The state
// is set through the class rather than the sandbox, so it is put back to Playing straight after
// the break.
TEST_F(EggTest, NoItemStartsOutsidePlay) {
    boardtest::FakeItems items;
    Egg& egg = Pictured();
    egg.SetEggStyle(EggStyle::Item_Sight);
    GameManager::SetState(GameState::Over);
    egg.DeactiveEgg();
    GameManager::SetState(GameState::Playing);
    EXPECT_EQ(items.sights, 0);
}

// Which items the ready egg may receive. Several can be right for one state, so the test asks for
// membership in `allowed`, not for one fixed style.
struct ReadyEggCase {
    bool mul, sight, nearBottom;
    std::vector<EggStyle> allowed;  // empty: stays plain

    // The items already running, and where the ready egg is.
    std::string Name() const {
        // Builds the test's name from the flags: true, true, true gives
        // "MultiplierOnSightOnNearTheLine".
        std::string name = mul ? "MultiplierOn" : "MultiplierOff";
        name += sight ? "SightOn" : "SightOff";
        return name + (nearBottom ? "NearTheLine" : "");
    }
    friend void PrintTo(const ReadyEggCase& c, std::ostream* os) { *os << c.Name(); }
};

class VibratingEggTest : public EggTest, public ::testing::WithParamInterface<ReadyEggCase> {};

TEST_P(VibratingEggTest, BreakingOneGivesTheReadyEggAnItem) {
    const ReadyEggCase& c = GetParam();
    boardtest::FakeItems items;
    items.mulPoint = c.mul;
    items.sight = c.sight;
    // PlaceBottomEdge measures from the lowest egg, so the grid must be laid before it is moved.
    sandbox.Lay(FullRows(0, 1));
    if (c.nearBottom) boardtest::PlaceBottomEdge(board, board.mLine_GameOver->Position().y);
    // Starts plain, so any style it has at the end came from the break.
    Egg& ready = boardtest::LoadedEgg(sandbox, 1);
    sandbox.Shooter()->mPlayerLoader->mEggShootReadyNext = &ready;
    Egg& vibrating = Pictured();
    vibrating.VibrateEgg();
    vibrating.DeactiveEgg();
    // An empty list needs its own check, as a search in it would fail for every style.
    if (c.allowed.empty()) {
        EXPECT_EQ(ready.EggStyle(), EggStyle::None);
    } else {
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), ready.EggStyle()), c.allowed.end())
            << static_cast<int>(ready.EggStyle());
    }
}

// A running multiplier rules out the three multiplier eggs and a running sight rules out the sight
// egg. With both running nothing is left, except near the line, where the push egg is given.
INSTANTIATE_TEST_SUITE_P(
    ItemStates, VibratingEggTest,
    ::testing::Values(ReadyEggCase{false,
                                   false,
                                   false,
                                   {EggStyle::Item_Mul_Points_X2, EggStyle::Item_Mul_Points_X3,
                                    EggStyle::Item_Mul_Points_X4, EggStyle::Item_Sight}},
                      ReadyEggCase{false,
                                   true,
                                   false,
                                   {EggStyle::Item_Mul_Points_X2, EggStyle::Item_Mul_Points_X3,
                                    EggStyle::Item_Mul_Points_X4}},
                      ReadyEggCase{true, false, false, {EggStyle::Item_Sight}},
                      ReadyEggCase{true, true, false, {}},
                      ReadyEggCase{true, true, true, {EggStyle::Item_Push}}),
    [](const auto& info) { return info.param.Name(); });

TEST_F(EggTest, VibrationEndsByItselfAndLowersTheCount) {
    Egg& egg = Pictured();
    // Equal bounds fix the duration at half a second, which the 40 steps below outlast.
    egg.mMinTimeDurationVibrate = egg.mMaxTimeDurationVibrate = 0.5f;
    // VibrateEgg does not raise the count itself, so the test sets the 1 that the end of the
    // vibration takes away.
    board.SetCountEggVibrate(1);
    egg.VibrateEgg();
    EXPECT_TRUE(egg.IsVibrate());
    sandbox.Step(40);
    EXPECT_FALSE(egg.IsVibrate());
    EXPECT_EQ(board.CountEggVibrate(), 0);
    EXPECT_FALSE(egg.mTween.has_value());
}

// Two things end at different times: the egg's tween is gone one step after the fall starts, while
// the board's count stays at 1 until the two seconds are over. The first six steps fall well
// inside that time and the 150 after them run past it.
TEST_F(EggTest, AFallingEggDropsItsVibrationButTheCountWaitsForTheEnd) {
    Egg& egg = boardtest::LoadedEgg(sandbox, 1);  // pooled, so it survives leaving the view
    egg.mMinTimeDurationVibrate = egg.mMaxTimeDurationVibrate = 2;
    board.SetCountEggVibrate(1);
    egg.VibrateEgg();
    sandbox.Step(5);
    egg.EggFallDown();
    sandbox.Step();
    EXPECT_FALSE(egg.mTween.has_value());
    EXPECT_EQ(board.CountEggVibrate(), 1);  // until the animation completes
    sandbox.Step(150);
    EXPECT_EQ(board.CountEggVibrate(), 0);
}

TEST_F(EggTest, AShotFlyingIntoTheGridLands) {
    sandbox.Lay(FullRows(0, 1));
    const engine::Vec2 target = board.EggAt({5, 0})->Object().LocalPosition();
    // Starts 3 units below the egg and slightly to its side; at speed 8 it arrives in under half a
    // second, well within the 120 steps allowed.
    Egg& shot = sandbox.MakeShot(3, EggStyle::None, target + engine::Vec2{0.2f, -3});
    shot.mRigid->SetVelocity({0, 8});
    // Stops the test if the shot never lands, since the grid position read below would mean
    // nothing.
    ASSERT_TRUE(sandbox.GetHarness().StepUntil([&] { return shot.isFinish; }, 120));
    EXPECT_EQ(shot.Object().Layer(), 9);
    EXPECT_EQ(shot.Object().Tag(), "Egg");
    EXPECT_EQ(board.EggAt(shot.gridPosition), &shot);
    EXPECT_EQ(shot.gridPosition.Y, 0);  // renumbered below the old row 0
    EXPECT_EQ(board.ROWS, 3);
}

TEST_F(EggTest, AShotHittingTheCarriedEggBreaksUnlessItIsAnItem) {
    boardtest::FakeItems items;
    sandbox.Lay(FullRows(0, 1));
    // A bare object with the tag and a collider is enough to stand in for the carried egg.
    engine::SceneObject& carried = sandbox.GetHarness().GetWorld().CreateObject("Carried");
    carried.SetTag("ItemEggFly");
    carried.SetPosition({0, -3});
    carried.AddComponent<engine::CircleCollider2D>(0.45f);
    for (const EggStyle style : {EggStyle::Item_Mul_Points_X2, EggStyle::None}) {
        // MakeShot takes a board-local point, while the carried egg is placed in world space, so
        // the start is converted to put the shot straight below it.
        Egg& shot = sandbox.MakeShot(3, style, board.Object().InverseTransformPoint({0, -5}));
        shot.mRigid->SetVelocity({0, 8});
        sandbox.Step(30);
        EXPECT_EQ(shot.isFallDown, style == EggStyle::None) << static_cast<int>(style);
        // Reset turns the collider off, so the first shot cannot hit the carried egg again during
        // the second pass.
        shot.Reset();
    }
    // One hit per shot: the item egg stays whole but its hit is still reported.
    EXPECT_EQ(items.flyingEggsHit, 2);
}

struct TopWallCase {
    const char* name;
    GameMode mode;
    // Lost, back in the pool; else it flies on, to land when the grid comes down to it.
    bool lost;
};

// Endless loses a shot that flies into the top wall; Tutorial, which has one shot only, keeps it
// in play. Neither puts it in the grid.
class TopWallShotTest : public ::testing::TestWithParam<TopWallCase> {};

TEST_P(TopWallShotTest, IsLostOrFliesOnButNeverJoinsTheGrid) {
    // Builds its own sandbox because the mode is chosen at construction.
    BoardSandbox sandbox{{.mode = GetParam().mode}};
    Board& board = sandbox.GetBoard();
    sandbox.Lay(FullRows(0, 1));
    engine::SceneObject& wall = sandbox.GetHarness().GetWorld().CreateObject("BoxTop");
    wall.SetTag(EggTags::WallTop);
    wall.SetPosition({0, -3});
    wall.AddComponent<engine::BoxCollider2D>(engine::Vec2{10.8f, 1});
    Egg& shot = sandbox.MakeShot(3, EggStyle::None, board.Object().InverseTransformPoint({0, -6}));
    shot.mRigid->SetVelocity({0, 8});
    // Both conditions are needed: a shot counts as returned only when it is inactive and also
    // parented to the pool.
    const auto inThePool = [&] {
        return !shot.Object().ActiveSelf() &&
               shot.Object().Parent() == &PoolManager::Instance()->Object();
    };
    // StepUntil tells whether the shot reached the pool in time. In Tutorial it should not, so all
    // 120 steps run and the shot has had ample time to meet the wall before the checks below.
    EXPECT_EQ(sandbox.GetHarness().StepUntil(inThePool, 120), GetParam().lost);
    if (!GetParam().lost) {
        EXPECT_FALSE(shot.isFinish);
    }
    // Compares pointers cell by cell, so it would also catch a lost shot that the grid still
    // refers to after it went back to the pool.
    for (const auto& [cell, egg] : board.dictionNode)
        EXPECT_NE(egg, &shot) << cell.X << ", " << cell.Y;
}

INSTANTIATE_TEST_SUITE_P(Modes, TopWallShotTest,
                         ::testing::Values(TopWallCase{"Endless", GameMode::Endless, true},
                                           TopWallCase{"Tutorial", GameMode::Tutorial, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
