/*
 * Draws a small interface with the software renderer, saves it as a picture and reads pixels back,
 * which covers the path from elements through draw list and textures to the image. The fixture's
 * constructor builds the scene, `Shoot` renders it and the test samples points whose colour is
 * known from the layout. Layout positions have their origin at the bottom left and picture rows
 * count from the top, so points are flipped before sampling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/BackendTestSupport.h"
#include "engine/backend/SdlBackend.h"
#include "engine/render/Textures.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiText.h"

namespace {

using namespace ui_test;
using backend_test::Near;
using backend_test::Picture;
using backend_test::Rgb;
using engine::Color;

constexpr Color kPanel{0.1f, 0.2f, 0.5f, 1};
// The panel colour in bytes: 0.1, 0.2 and 0.5 times 255, rounded.
constexpr Rgb kPanelRgb{26, 51, 128};
constexpr Rgb kRedRgb{255, 0, 0};
constexpr Rgb kGreenRgb{0, 255, 0};

// A 540 x 960 screen (canvas scale 0.5) drawn by the software renderer: a panel with a title,
// a dial swept 0.3 of a turn and a clipped strip.
class UiScreenshotTest : public UiFixture {
  protected:
    UiScreenshotTest() : UiFixture(540, 960, 0) {
        // Created first and so drawn beneath the later siblings, which makes it the background
        // seen where they leave gaps.
        Image(root(), "panel", {}, {900, 1400}).color = kPanel;
        UiRect& title = Element(root(), "title", {0, 500}, {860, 160});
        auto& text = *title.Object().AddComponent<engine::UiText>("CHỌN CHẾ ĐỘ  Ế ậ ữ", 72);
        text.font = engine::UiFonts::kBold;
        text.outlineWidth = 4;
        dial = &Image(root(), "dial", {0, 100}, {300, 300});
        dial->color = {1, 0, 0, 1};
        dial->fill = engine::UiFill::Radial360;
        dial->fillAmount = 0.3f;
        viewport = &Element(root(), "viewport", {0, -400}, {200, 100});
        viewport->clipChildren = true;
        // Three times as wide as the viewport, so it would show on both sides if clipping failed.
        Image(*viewport, "strip", {}, {600, 60}).color = {0, 1, 0, 1};
    }

    Picture Shoot() {
        engine::DrawList list;
        ui().BuildDrawList(list, textures);
        backend.Render(list);
        const std::string path = ::testing::TempDir() + "eggsling-ui-screenshot.png";
        // A fatal ASSERT cannot be used in a function that returns a value; the test checks that
        // the picture loaded instead.
        EXPECT_TRUE(backend.SaveScreenshot(path));
        return Picture(path);
    }

    // A screen point (bottom-left origin) as picture coordinates.
    static std::pair<int, int> Pixel(Vec2 screen) {
        // 960 is the screen height given to the fixture and must change with it. A screen y of 280
        // becomes row 680.
        return {static_cast<int>(screen.x), static_cast<int>(960 - screen.y)};
    }
    Rgb At(const Picture& p, Vec2 screen) {
        const auto [x, y] = Pixel(screen);
        return p.At(x, y);
    }

    engine::SdlBackend backend{engine::SdlBackend::Mode::Offscreen, 540, 960};
    // Declared after `backend` because it is built from it and must be destroyed before it.
    engine::Textures textures{backend};
    UiImage* dial = nullptr;
    UiRect* viewport = nullptr;
};

TEST_F(UiScreenshotTest, RadialFillClipAndTextReachThePicture) {
    const Picture picture = Shoot();
    ASSERT_TRUE(picture.Loaded());
    const Rect d = dial->GetRect()->ScreenRect();
    const Vec2 c = Centre(d);
    // 0.3 of a turn clockwise from the top: 108 degrees, a little past the right-hand middle.
    const float r = d.width / 3;
    auto onDial = [&](float degrees) {
        const float a = degrees * engine::kDegToRad;
        // Sine for x and cosine for y put 0 degrees at the top and run clockwise, so 90 is to the
        // right.
        return c + Vec2{std::sin(a), std::cos(a)} * r;
    };
    // The samples stop at 100 and resume at 120 to stay clear of the edge at 108.
    for (float swept : {10.0f, 45.0f, 90.0f, 100.0f})
        EXPECT_TRUE(Near(At(picture, onDial(swept)), kRedRgb)) << swept;
    for (float unswept : {120.0f, 180.0f, 270.0f, 350.0f})
        EXPECT_TRUE(Near(At(picture, onDial(unswept)), kPanelRgb)) << unswept;

    const Rect v = viewport->ScreenRect();
    EXPECT_TRUE(Near(At(picture, Centre(v)), kGreenRgb));
    // x = 210 is within the strip's unclipped span of 120..420 but left of the viewport at 220.
    EXPECT_TRUE(Near(At(picture, {v.x - 10, v.y + v.height / 2}), kPanelRgb)) << "clipped";
    EXPECT_TRUE(Near(At(picture, {v.x + v.width + 10, v.y + v.height / 2}), kPanelRgb));

    // The title's box holds both white glyph pixels and the dark outline around them.
    const Rect t = engine::UiSystem::Current()
                       ->Canvases()[0]
                       ->Object()
                       .FindChild("title")
                       ->GetComponent<UiRect>()
                       ->ScreenRect();
    int white = 0, dark = 0;
    for (int y = static_cast<int>(960 - t.y - t.height); y < 960 - t.y; ++y) {
        for (int x = static_cast<int>(t.x); x < t.x + t.width; ++x) {
            const Rgb p = picture.At(x, y);
            // Adds one when all three channels pass. The panel's red of 26 keeps it out of the
            // dark count.
            white += p.r > 240 && p.g > 240 && p.b > 240;
            dark += p.r < 15 && p.g < 15 && p.b < 15;
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(dark, 500);
}

}  // namespace
