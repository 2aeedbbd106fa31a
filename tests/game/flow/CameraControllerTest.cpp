/*
 * Checks how the orthographic camera size is fitted to the screen shape. A harness is opened at a
 * given resolution, a one-scene world with a camera and a controller is loaded, and the
 * controller's static size and width are then read as half-height and half-width in world units.
 * The values exist only after the scene has loaded, so each test registers, loads and then checks.
 */
#include "game/flow/CameraController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/testing/Harness.h"

namespace {

engine::testing::HarnessOptions Screen(int width, int height) {
    engine::testing::HarnessOptions options;
    options.width = width;
    options.height = height;
    return options;
}

// The first three fields are the input, the last two the expected result. For 1536x2048 the size
// stays 9.6 and the half-width is 9.6 * 1536 / 2048 = 7.2.
struct FramingCase {
    int width, height;
    float configured;
    float size, halfWidth;

    friend void PrintTo(const FramingCase& c, std::ostream* os) {
        *os << c.width << "x" << c.height << " configured " << c.configured;
    }
};

// "1080x2400_Configured9_6"
std::string CaseName(const FramingCase& c) {
    // GoogleTest accepts only letters, digits and underscores in a parameter name, so the decimal
    // point is replaced. The stream drops trailing zeros: 8.0f becomes "Configured8". The
    // configured size is part of the name because some cases share a resolution and names must be
    // unique.
    std::ostringstream name;
    name << c.width << "x" << c.height << "_Configured" << c.configured;
    std::string text = name.str();
    std::replace(text.begin(), text.end(), '.', '_');
    return text;
}

class CameraControllerTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(CameraControllerTest, FramesTheScreen) {
    const FramingCase c = GetParam();
    engine::testing::Harness h(Screen(c.width, c.height));
    // Filled in by the scene callback, which runs during LoadScene, so it is null until then.
    engine::Camera* camera = nullptr;
    h.Scenes().Register({0, "Tests/Flow/Camera", [&](engine::World& w) {
                             auto& object = w.CreateObject("Main Camera");
                             camera = object.AddComponent<engine::Camera>();
                             // The configured size is set before the controller is added, so the
                             // controller cannot pick up a default instead.
                             camera->orthographicSize = c.configured;
                             object.AddComponent<CameraController>()->camera = camera;
                         }});
    h.LoadScene(0);
    EXPECT_NEAR(CameraController::size, c.size, 1e-4);
    EXPECT_NEAR(CameraController::width, c.halfWidth, 1e-4);
    // Beyond computing the static values, the controller must write the size back to the camera it
    // was given.
    EXPECT_FLOAT_EQ(camera->orthographicSize, CameraController::size);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraControllerTest,
                         ::testing::Values(
                             // 9:16 keeps the configured half-height, and the width follows it.
                             FramingCase{1080, 1920, 9.6f, 9.6f, 5.4f},
                             FramingCase{1080, 1920, 8.0f, 8.0f, 4.5f},
                             // Narrower: half-width pinned at 5.4 whatever was configured.
                             FramingCase{1080, 2400, 9.6f, 12.0f, 5.4f},
                             FramingCase{1080, 2400, 5.0f, 12.0f, 5.4f},
                             FramingCase{720, 1600, 9.6f, 12.0f, 5.4f},
                             // 2340 * 1080 / 1920 = 1316.25 is cut to 1316 pixels.
                             FramingCase{1080, 2340, 9.6f, 11.697778f, 5.3989744f},
                             // Wider: the configured half-height stays.
                             FramingCase{1536, 2048, 9.6f, 9.6f, 7.2f}),
                         [](const auto& info) { return CaseName(info.param); });

// The controller's camera field is left alone here. At 1080x2400 the expected 12.0 differs from
// the configured 9.6, so leaving the configured size in place would not pass.
TEST(CameraControllerFallbackTest, UsesTheCameraOnItsOwnObjectWhenNoneIsSet) {
    engine::testing::Harness h(Screen(1080, 2400));
    h.Scenes().Register({0, "Tests/Flow/Camera", [](engine::World& w) {
                             auto& object = w.CreateObject("Main Camera");
                             object.AddComponent<engine::Camera>()->orthographicSize = 9.6f;
                             object.AddComponent<CameraController>();
                         }});
    h.LoadScene(0);
    EXPECT_NEAR(CameraController::size, 12.0f, 1e-4);
}

}  // namespace
