/*
 * Boots the real gameplay scene without a window and checks how it is put together: egg templates,
 * collision layers, the boxes around the playfield, and the interface on different screens. Each
 * test builds its own GamePlay, whose constructor loads the scene and starts a game, and then
 * reads the live objects through singletons and world lookups. Screen size and safe insets go in
 * through GamePlayOptions before construction, because the layout is worked out from them. The
 * table-driven tests each use a small case struct that can print itself.
 */
#include "TestCaseNames.h"
#include "game/scenes/GamePlayScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/board/EggTemplates.h"
#include "game/flow/CameraController.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/flow/screens/SetPosBoxBgr.h"
#include "game/items/ItemController.h"
#include "game/scenes/GamePlaySettings.h"
#include "game/scenes/GamePlayTestSupport.h"

namespace {

using gameplay_test::GamePlay;
using gameplay_test::GamePlayOptions;

TEST(GamePlaySceneTest, BoardAndLoaderShareTheNineColourTemplates) {
    GamePlay play;
    // The loader must list the same templates in the same order as the board, since a slot stands
    // for a colour: slot 0 holds the egg with id 1 and slot 8 the one with id 9.
    const std::vector<engine::Template*>& eggs = play.GetBoard().mEggs;
    // Stops the test on a wrong count, because the loop below indexes nine slots.
    ASSERT_EQ(eggs.size(), 9u);
    EXPECT_EQ(play.Loader().mEgg, eggs);
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(eggs[slot], engine::Resources::FindTemplate(EggTemplatePath(slot + 1)));
        engine::SceneObject* copy = engine::Resources::Instantiate(*eggs[slot]);
        EXPECT_EQ(copy->GetComponent<Egg>()->id, slot + 1);
        // The copy was made in the running scene, so it is destroyed at once rather than left
        // among the board's eggs.
        copy->GetWorld().DestroyImmediate(*copy);
    }
}

// Two layers by name and whether they should collide. Names are turned into numbers only inside
// the test, once the scene is up.
struct LayerPair {
    const char* a;
    const char* b;
    bool collide;
};

// Lets GoogleTest show a failing pair by its layer names instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const LayerPair& p) {
    return out << p.a << " / " << p.b;
}

class LayerMatrixTest : public ::testing::TestWithParam<LayerPair> {};

TEST_P(LayerMatrixTest, FlyingEggsTouchOnlyWhatTheyLandOnOrBounceOff) {
    GamePlay play;
    const int a = engine::Physics2D::NameToLayer(GetParam().a);
    const int b = engine::Physics2D::NameToLayer(GetParam().b);
    // Both names must resolve to a real layer before the numbers are used to look up the pair.
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(engine::Physics2D::Current()->GetLayerCollision(a, b), GetParam().collide);
}

// EggShoot and Item collide with the same three layers, Egg, Wall and ItemEggFly, but not with
// each other. Resting eggs ignore the walls and one another, and PlayArea stops neither kind of
// projectile.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LayerMatrixTest,
    ::testing::Values(LayerPair{"EggShoot", "Egg", true}, LayerPair{"EggShoot", "Wall", true},
                      LayerPair{"EggShoot", "ItemEggFly", true}, LayerPair{"Item", "Egg", true},
                      LayerPair{"Item", "Wall", true}, LayerPair{"Item", "ItemEggFly", true},
                      LayerPair{"EggShoot", "EggShoot", false},
                      LayerPair{"EggShoot", "Item", false}, LayerPair{"Egg", "Egg", false},
                      LayerPair{"Egg", "Wall", false}, LayerPair{"PlayArea", "EggShoot", false},
                      LayerPair{"PlayArea", "Item", false}),
    PrintedCaseName());

TEST(GamePlaySceneTest, PlayfieldBoxIsTaggedAndCoversTheView) {
    GamePlay play;
    const SetPosBoxBgr& box = *engine::Engine::Current().GetWorld().FindComponent<SetPosBoxBgr>();
    const int wall = engine::Physics2D::NameToLayer("Wall");
    for (const engine::SceneObject* side : {box.mBoxLeft.Get(), box.mBoxRight.Get()}) {
        EXPECT_EQ(side->Tag(), "Wall");
        EXPECT_EQ(side->Layer(), wall);
    }
    EXPECT_EQ(box.mBoxTop->Tag(), "WallTop");
    EXPECT_EQ(box.mBoxTop->Layer(), wall);
    EXPECT_EQ(box.mBoard.Get(), &play.GetBoard().Object());

    // Both are half extents: the view runs from -w to w and from -h to h around the origin.
    const float w = CameraController::width, h = CameraController::size;
    const engine::Vec2 top = box.mBoxTop->GetComponent<engine::BoxCollider2D>()->Size();
    EXPECT_NEAR(top.x, 2 * w, 1e-4);
    EXPECT_NEAR(top.y, 1, 1e-4);
    const engine::Vec2 bgr = box.mBoxBgr->GetComponent<engine::BoxCollider2D>()->Size();
    // The view is 2w wide, so 2.1w leaves 0.05w to spare on each side, and the height works the
    // same way. That margin keeps points at the very edge inside the box.
    EXPECT_NEAR(bgr.x, 2.1f * w, 1e-4);
    EXPECT_NEAR(bgr.y, 2.1f * h, 1e-4);

    // Anywhere in the view the finger finds something to aim at; the walls' inner faces are the
    // view's edges, so an egg in column 0 fits beside the left one.
    const engine::Physics2D& physics = *engine::Physics2D::Current();
    for (const engine::Vec2 p :
         {engine::Vec2{-w + 0.01f, -h + 0.01f}, {w - 0.01f, h - 0.01f}, {0, 0}})
        EXPECT_TRUE(physics.OverlapPoint(p)) << p.x << ", " << p.y;
    // Probing 0.01 on either side of x = -w pins the wall's inner face to the view's edge:
    // outside, the left box is hit; inside, no wall is.
    EXPECT_EQ(physics.OverlapPoint({-w - 0.01f, 0}, engine::Physics2D::GetMask({"Wall"})).object,
              box.mBoxLeft.Get());
    EXPECT_FALSE(physics.OverlapPoint({-w + 0.01f, 0}, engine::Physics2D::GetMask({"Wall"})));
}

// A screen in pixels with its unsafe strips, and the scaling expected for it: match is 0 when the
// interface follows the screen's width and 1 when it follows the height.
struct InsetCase {
    int width, height, safeTop, safeBottom;
    float match;
    float unit;  // screen pixels per interface unit the bars move by
};

std::ostream& operator<<(std::ostream& out, const InsetCase& c) {
    return out << c.width << "x" << c.height << " insets " << c.safeTop << "," << c.safeBottom;
}

class PlayScreenInsetTest : public ::testing::TestWithParam<InsetCase> {};

TEST_P(PlayScreenInsetTest, BarsClearTheUnsafeStrips) {
    const InsetCase c = GetParam();
    GamePlayOptions options;
    // The screen must be described before GamePlay is built, because its constructor creates the
    // harness from these options.
    options.screen.width = c.width;
    options.screen.height = c.height;
    options.screen.safeTop = c.safeTop;
    options.screen.safeBottom = c.safeBottom;
    GamePlay play(options);
    const GamePlayController& controller = *GamePlayController::Instance();
    EXPECT_EQ(controller.Object().GetComponent<engine::CanvasScaler>()->matchWidthOrHeight,
              c.match);
    const HudSettings hud;
    // Insets are in pixels and positions in interface units, hence the division. On 720x1600 one
    // unit is 2/3 of a pixel, so the 88-pixel strip pushes the top bar down by 132 units, just as
    // 132 pixels do on 1080x2400.
    EXPECT_NEAR(controller.top->anchoredPosition.y, -hud.topBarHeight / 2 - c.safeTop / c.unit,
                1e-3);
    EXPECT_NEAR(controller.bottom->anchoredPosition.y,
                hud.bottomBarHeight / 2 + c.safeBottom / c.unit, 1e-3);
    // The strip reaches 20 pixels past the unsafe area, so it has height even with no inset. On
    // 720x1600 that is (88 + 20) / (2/3) = 162 units, with its position at -81, half its height
    // down.
    EXPECT_NEAR(controller.mThanhChan->Height(), (c.safeTop + 20) / c.unit, 1e-3);
    EXPECT_NEAR(controller.mThanhChan->anchoredPosition.y, -(c.safeTop + 20) / c.unit / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayScreenInsetTest,
                         // Exactly 9:16 counts as wide.
                         ::testing::Values(InsetCase{1080, 1920, 0, 0, 1, 1},
                                           // Narrow: match the width, pixels over 1080 / 1080.
                                           InsetCase{1080, 2400, 132, 66, 0, 1},
                                           InsetCase{720, 1600, 88, 44, 0, 720 / 1080.0f},
                                           // Wide: match the height, pixels over 2048 / 1920.
                                           InsetCase{1536, 2048, 64, 32, 1, 2048 / 1920.0f}),
                         PrintedCaseName());

// A mode and screen on which the count is shown. Both Name() and PrintTo give the readable case
// name.
struct CountDownCase {
    std::string name;
    GameMode mode;  // Endless counts to the next Pteranodon, TimeTrail shows its clock
    int width, height, safeTop;
    std::string Name() const { return name; }
    friend void PrintTo(const CountDownCase& c, std::ostream* os) { *os << c.name; }
};

class CountDownPlaceTest : public ::testing::TestWithParam<CountDownCase> {};

// The count is right-aligned in its box: all of it lies left of the pause button, in the box.
TEST_P(CountDownPlaceTest, TheCountIsBesideThePauseButtonNotUnderIt) {
    const CountDownCase& c = GetParam();
    GamePlayOptions options = gameplay_test::InMode(c.mode);
    options.screen.width = c.width;
    options.screen.height = c.height;
    options.screen.safeTop = c.safeTop;
    GamePlay play(options);
    // Gives the game a second to fill in the text, which must not be empty for the width check to
    // mean anything.
    play.StepSeconds(1);
    const engine::UiText* count = ItemController::Instance()->mTxtCountDown.Get();
    ASSERT_NE(count, nullptr);
    ASSERT_FALSE(count->text.empty());
    const engine::SceneObject* button = engine::Engine::Current().GetWorld().FindObject("BtnPause");
    ASSERT_NE(button, nullptr);
    const engine::Rect pause = button->GetComponent<engine::UiRect>()->ScreenRect();
    const engine::UiRect& box = *count->Object().GetComponent<engine::UiRect>();
    const engine::Rect shown = box.ScreenRect();
    // The box alone proves little if the text is wider than it, so the text's width is checked
    // before the box's edges are compared with the button and the screen.
    EXPECT_LE(count->PreferredWidth(), box.Width());
    EXPECT_LE(shown.x + shown.width, pause.x);
    EXPECT_GE(shown.x, 0);
    // Level with the button, in the same bar.
    EXPECT_LT(shown.y, pause.y + pause.height);
    // With the check before it, this makes the two vertical spans overlap; they need not line up
    // exactly.
    EXPECT_GT(shown.y + shown.height, pause.y);
}

// 540x960 has the shape of 1080x1920 at half the pixels, which tests scaling alone. 1080x2400 is
// narrower than 9:16 and 1536x2048 wider, so both ways of matching the screen are covered.
INSTANTIATE_TEST_SUITE_P(
    Screens, CountDownPlaceTest,
    ::testing::Values(CountDownCase{"EndlessPhone", GameMode::Endless, 1080, 1920, 0},
                      CountDownCase{"TimeTrailPhone", GameMode::TimeTrail, 1080, 1920, 0},
                      CountDownCase{"EndlessNotch", GameMode::Endless, 1080, 2400, 132},
                      CountDownCase{"TimeTrailSmall", GameMode::TimeTrail, 540, 960, 0},
                      CountDownCase{"TimeTrailTablet", GameMode::TimeTrail, 1536, 2048, 64}),
    PrintedCaseName());

TEST(GamePlaySceneTest, CharactersGrowWithTheEggsOnWideScreens) {
    GamePlayOptions wide;
    wide.screen.width = 1536;
    wide.screen.height = 2048;
    GamePlay play(wide);
    const GamePlayController& controller = *GamePlayController::Instance();
    // The factor is 0.9 at a half width of 5.4 and grows in proportion; 1.2 corresponds to a half
    // width of 7.2.
    const float scale = CameraController::width / 5.4f * 0.9f;  // 1.2
    for (const engine::SceneObject* character :
         {controller.mCharacter1.Get(), controller.mCharacter2.Get()}) {
        ASSERT_NE(character, nullptr);
        EXPECT_NEAR(character->LocalScale().x, scale, 1e-4);
        EXPECT_NEAR(character->LocalScale().y, scale, 1e-4);
    }
}

}  // namespace
