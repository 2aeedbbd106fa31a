/*
 * Checks the draw commands that images produce: quad, source area, colour, clip and order. A test
 * sets up elements, collects a draw list and compares it with the layout rectangles. Layout
 * measures y upwards from the bottom while draw commands measure it downwards from the top, so
 * expected rectangles are flipped first. The fixture registers a small picture twice as wide as it
 * is high, which makes the fill and aspect numbers easy to follow.
 */
#include <gtest/gtest.h>

#include "engine/render/Textures.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace ui_test;
using engine::DrawCommand;
using engine::UiFill;

// Draw commands are in screen pixels with a top-left origin.
Rect Quad(const DrawCommand& c) {
    // Commands store the centre and size, so half the size is taken off to get the top left
    // corner.
    return {c.center.x - c.size.x / 2, c.center.y - c.size.y / 2, c.size.x, c.size.y};
}

class UiImageTest : public UiFixture {
  protected:
    UiImageTest() {
        // Four bytes per pixel, all 255, give an opaque white picture of 200 by 100.
        engine::Image picture{200, 100, std::vector<uint8_t>(200 * 100 * 4, 255)};
        harness().GetEngine().GetRenderer().GetTextures().Register("test/bar", picture);
    }

    UiImage& Bar(Vec2 size = {400, 40}) {
        UiImage& image = Image(root(), "bar", {}, size);
        image.texture = "test/bar";
        return image;
    }

    // The element's rectangle in draw-command pixels.
    Rect TopLeftRect(const UiImage& image) {
        const Rect r = image.GetRect()->ScreenRect();
        // Flips y on a screen 1920 high: an element with its bottom at 100 and a height of 40 has
        // its top at 1920 - 140 = 1780.
        return {r.x, 1920 - (r.y + r.height), r.width, r.height};
    }
};

TEST_F(UiImageTest, FillAmountsCutTheQuadAndTheSourceAlike) {
    struct Case {
        const char* name;
        UiFill fill;
        float amount;
        // Vertical fill at 0.4 drops the upper 0.6, so both shares start at 0.6. In the picture
        // that means starting at row 60 and taking 40 rows. Cutting both alike keeps the picture
        // from being squeezed.
        Rect quadShare;    // of the element's rectangle: x, y (from the top), width, height
        Rect sourceShare;  // of the texture
    };
    const Case cases[] = {
        {"no fill ignores the amount", UiFill::None, 0.3f, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {"horizontal keeps the left part",
         UiFill::Horizontal,
         0.25f,
         {0, 0, 0.25f, 1},
         {0, 0, 0.25f, 1}},
        {"vertical keeps the bottom part",
         UiFill::Vertical,
         0.4f,
         {0, 0.6f, 1, 0.4f},
         {0, 0.6f, 1, 0.4f}},
        {"full horizontal", UiFill::Horizontal, 1, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {"amounts above one are full", UiFill::Vertical, 1.5f, {0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    UiImage& image = Bar();
    const Rect full = TopLeftRect(image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill = c.fill;
        image.fillAmount = c.amount;
        const engine::DrawList list = Draw();
        // Stops the test on a wrong count, because the next line indexes the list.
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCommand& command = list.commands[0];
        EXPECT_TRUE(
            RectNear(Quad(command),
                     {full.x + full.width * c.quadShare.x, full.y + full.height * c.quadShare.y,
                      full.width * c.quadShare.width, full.height * c.quadShare.height}));
        EXPECT_TRUE(
            RectNear(command.source, {200 * c.sourceShare.x, 100 * c.sourceShare.y,
                                      200 * c.sourceShare.width, 100 * c.sourceShare.height}));
        EXPECT_FALSE(command.radial.has_value());
    }
}

TEST_F(UiImageTest, RadialFillKeepsTheWholeQuadAndPassesTheSweep) {
    UiImage& image = Bar({100, 100});
    image.fill = UiFill::Radial360;
    image.fillAmount = 0.3f;
    image.fillClockwise = false;
    engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(RectNear(Quad(list.commands[0]), TopLeftRect(image)));
    ASSERT_TRUE(list.commands[0].radial.has_value());
    EXPECT_FLOAT_EQ(list.commands[0].radial->amount, 0.3f);
    EXPECT_FALSE(list.commands[0].radial->clockwise);
    // A full sweep cuts nothing away, so the command must carry no radial part.
    image.fillAmount = 1;
    list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_FALSE(list.commands[0].radial.has_value()) << "a full turn is a plain quad";
}

TEST_F(UiImageTest, NothingIsDrawnForAnEmptyFillAMissingTextureOrNoAlpha) {
    UiImage& image = Bar();
    image.fill = UiFill::Radial360;
    image.fillAmount = 0;
    EXPECT_TRUE(Draw().commands.empty());
    // The amount is still 0, but without a fill it is ignored, so only the alpha can hide the
    // image in the next check.
    image.fill = UiFill::None;
    image.color.a = 0;
    EXPECT_TRUE(Draw().commands.empty());
    // Makes the image visible again, leaving the missing texture as the only reason to draw
    // nothing.
    image.color.a = 1;
    engine::testing::LogCapture log;
    image.texture = "test/missing";
    EXPECT_TRUE(Draw().commands.empty());
}

TEST_F(UiImageTest, PreserveAspectFitsThePictureAroundThePivot) {
    UiImage& image = Bar({300, 300});
    image.preserveAspect = true;
    const Rect full = TopLeftRect(image);
    engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    // A 2:1 picture in a 300 square becomes 300 by 150. The pivot is in the middle, so the spare
    // 150 is split into 75 above and 75 below.
    EXPECT_TRUE(RectNear(Quad(list.commands[0]), {full.x, full.y + 75, 300, 150}));
    image.GetRect()->pivot = {0.5f, 0};  // the spare height now goes above the picture
    // Changing the pivot can also shift the element, so its rectangle is read again. All 150 spare
    // pixels now lie above the picture.
    const Rect moved = TopLeftRect(image);
    list = Draw();
    EXPECT_TRUE(RectNear(Quad(list.commands[0]), {moved.x, moved.y + 150, 300, 150}));
}

TEST_F(UiImageTest, SolidColourAndSetNativeSize) {
    UiImage& solid = Image(root(), "solid", {}, {50, 60});
    solid.color = engine::Color::Rgb(0x336699);
    engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    // Without a texture name the image is still drawn, as a plain quad in its own colour.
    EXPECT_EQ(list.commands[0].texture, engine::kNoTexture);
    EXPECT_EQ(list.commands[0].color, solid.color);
    UiImage& bar = Bar();
    bar.SetNativeSize();
    // The element was created at 400 by 40 and takes on the size of its picture.
    EXPECT_EQ(bar.GetRect()->Size(), Vec2(200, 100));
}

TEST_F(UiImageTest, DrawOrderFollowsCanvasesSiblingsAndChildren) {
    // Created first but given order 5, so it tests that canvas order wins over creation order.
    engine::UiCanvas& popups = engine::CreateCanvas(world(), "Popups", 5);
    UiImage& popup = Image(popups.GetRect(), "popup", {}, {10, 10});
    UiImage& first = Image(root(), "first", {}, {10, 10});
    UiImage& child = Image(*first.GetRect(), "child", {}, {10, 10});
    UiImage& second = Image(root(), "second", {}, {10, 10});
    // Listed in the expected drawing order: first, its child, second, then the popup. A child
    // comes straight after its parent, before the parent's next sibling.
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    popup.color = colours[3];
    first.color = colours[0];
    child.color = colours[1];
    second.color = colours[2];
    const engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.commands[i].color, colours[i]) << i;
}

TEST_F(UiImageTest, ClippingParentLimitsItsChildrenAndDropsHiddenOnes) {
    UiRect& viewport = Element(root(), "viewport", {}, {200, 200});
    viewport.clipChildren = true;
    UiImage& visible = Image(viewport, "visible", {}, {50, 50});
    // The viewport reaches 100 from its centre and this element starts at 375, so it lies wholly
    // outside and yields no command.
    Image(viewport, "hidden", {0, 400}, {50, 50});
    // Sits at the same place as the hidden one but outside the viewport, so it must still be
    // drawn.
    Image(root(), "outside", {0, 400}, {50, 50});
    const engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);
    const Rect view = viewport.ScreenRect();
    ASSERT_TRUE(list.commands[0].clip.has_value());
    EXPECT_TRUE(RectNear(*list.commands[0].clip,
                         {view.x, 1920 - (view.y + view.height), view.width, view.height}));
    EXPECT_TRUE(RectNear(Quad(list.commands[0]), TopLeftRect(visible)));
    EXPECT_FALSE(list.commands[1].clip.has_value()) << "a sibling of the viewport is not clipped";
}

}  // namespace
