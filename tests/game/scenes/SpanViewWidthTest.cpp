/*
 * Builds the play scene at several screen sizes and compares the ends of the limit line with the
 * world positions of the screen's left and right edges. The screen size has to be set in the
 * options before the scene is built, since the line and the camera are read from the finished
 * scene.
 */
#include "game/scenes/SpanViewWidth.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/scenes/GamePlayTestSupport.h"

namespace {

using gameplay_test::GamePlay;
using gameplay_test::GamePlayOptions;

struct ScreenCase {
    std::string name;
    int width, height;

    // Found by googletest through the argument's type, so a failure names the screen.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class LimitLineTest : public ::testing::TestWithParam<ScreenCase> {};

// The limit line reaches both edges of the view and keeps its thickness.
TEST_P(LimitLineTest, SpansTheWholeView) {
    GamePlayOptions options;
    options.screen.width = GetParam().width;
    options.screen.height = GetParam().height;
    GamePlay play(options);
    const engine::SceneObject* line = play.Harness().GetWorld().FindObject("LineLimit");
    ASSERT_NE(line, nullptr);
    const auto* sprite = line->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);

    const engine::Camera& camera = *engine::Camera::Main();
    const float viewLeft = camera.ScreenToWorld({0, 0}).x;
    const float viewRight = camera.ScreenToWorld({static_cast<float>(GetParam().width), 0}).x;
    // The sprite's size is in its own units, so the object's world scale turns it into a world
    // length before it is halved.
    const float halfLength = sprite->size.x * line->LossyScale().x / 2;
    // Overshooting the view is fine; falling short by more than 0.001 is not.
    EXPECT_LE(line->Position().x - halfLength, viewLeft + 1e-3f);
    EXPECT_GE(line->Position().x + halfLength, viewRight - 1e-3f);
    EXPECT_NEAR(sprite->size.y, 0.06f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Screens, LimitLineTest,
                         ::testing::Values(ScreenCase{"Phone", 1080, 1920},
                                           ScreenCase{"TallPhone", 1080, 2400},
                                           ScreenCase{"Tablet", 1536, 2048},
                                           ScreenCase{"WideTablet", 2048, 1536}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
