/*
 * Checks how text is measured, wrapped, shrunk to its box, aligned and drawn, and how often its
 * picture is rendered anew. Tests change a text's public fields or its rectangle and ask again at
 * once, so measurements have to follow such changes without a frame in between. Drawing is judged
 * by the commands that Draw() returns and by the render count and size of the text cache. Draw
 * commands have a top-left origin and rectangles a bottom-left one, so positions are converted
 * before they are compared.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <ostream>

#include "TestCaseNames.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiText.h"
#include "engine/ui/Utf8.h"

namespace {

using namespace ui_test;
using engine::UiAlign;
using engine::UiFonts;
using engine::UiText;

class UiTextTest : public UiFixture {
  protected:
    // Adds a new centred text at font size 40. Earlier ones stay on the canvas, so a test that
    // counts draw commands should call this once.
    UiText& Text(const std::string& content, Vec2 size = {600, 200}) {
        UiRect& rect = Element(root(), "text", {}, size);
        return *rect.Object().AddComponent<UiText>(content, 40);
    }
};

TEST_F(UiTextTest, WidthGrowsWithTheText) {
    UiText& text = Text("A");
    const float one = text.PreferredWidth();
    text.text = "AAAA";
    const float four = text.PreferredWidth();
    EXPECT_GT(one, 0);
    EXPECT_GT(four, 3 * one);
    text.fontSize = 80;
    // Double the font size should give about double the width; 1.8 leaves room for glyph widths
    // that do not scale exactly.
    EXPECT_GT(text.PreferredWidth(), 1.8f * four);
}

TEST_F(UiTextTest, WrapsAtTheRectangleWidth) {
    UiText& text = Text("one two three four five six seven eight nine ten", {2000, 1000});
    EXPECT_EQ(text.LineCount(), 1);
    const float oneLine = text.PreferredHeight();
    const float fullWidth = text.PreferredWidth();
    // The text is 2.5 times as wide as the box, so two lines cannot hold it. The box stays 1000
    // units high, which leaves room to wrap instead of shrinking.
    text.GetRect()->SetWidth(fullWidth / 2.5f);
    EXPECT_GE(text.LineCount(), 3);
    EXPECT_GT(text.PreferredHeight(), 2.5f * oneLine);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), fullWidth) << "preferred width ignores wrapping";
    text.wrap = false;
    EXPECT_EQ(text.LineCount(), 1);
    // Line breaks in the text count even with wrapping off, and the empty line between two breaks
    // is a line too, which makes four.
    text.text = "first\nsecond\n\nfourth";
    EXPECT_EQ(text.LineCount(), 4);
}

TEST_F(UiTextTest, VietnameseCaptionsHaveEveryGlyphInBothFaces) {
    const char* captions[] = {"Ế ậ ữ",     "CHỌN CHẾ ĐỘ", "Đã trang bị", "THÀNH TÍCH",
                              "Thiết lập", "NHÂN VẬT",    "HÌNH NỀN",    "Nhận"};
    for (const char* face : {UiFonts::kRegular, UiFonts::kBold}) {
        TTF_Font* font = UiFonts::Get(face, 40);
        ASSERT_NE(font, nullptr) << face;
        for (const char* caption : captions) {
            SCOPED_TRACE(std::string(face) + ": " + caption);
            // Walks code points, not bytes, since an accented letter takes several bytes in UTF-8.
            // Spaces are let through because they need no visible glyph.
            for (char32_t c : engine::DecodeUtf8(caption))
                EXPECT_TRUE(c == U' ' || TTF_GlyphIsProvided32(font, c))
                    << "U+" << std::hex << int(c);
            // Asks the text component as well, so its own glyph check has to agree with what the
            // font library reports.
            UiText& text = Text(caption);
            text.font = face;
            EXPECT_TRUE(text.HasAllGlyphs());
            EXPECT_GT(text.PreferredWidth(), 0);
            EXPECT_GT(text.PreferredHeight(), 0);
        }
    }
}

TEST_F(UiTextTest, MissingGlyphIsReported) {
    UiText& text = Text("egg \xF0\x9F\xA5\x9A");  // an emoji the face lacks
    EXPECT_FALSE(text.HasAllGlyphs());
}

TEST_F(UiTextTest, DrawnTextIsRenderedOnceUntilItChanges) {
    UiText& text = Text("Score 10");
    text.color = engine::Color::Rgb(0xffcc00);
    // The counter may already have moved, so the test compares differences: two draws of the same
    // text add 1, and a changed text adds 1 more.
    const int before = ui().Texts().Renders();
    const engine::DrawList first = Draw();
    ASSERT_EQ(first.commands.size(), 1u);
    EXPECT_EQ(first.commands[0].color, text.color);
    Draw();
    EXPECT_EQ(ui().Texts().Renders(), before + 1);
    text.text = "Score 20";
    Draw();
    EXPECT_EQ(ui().Texts().Renders(), before + 2);
}

TEST_F(UiTextTest, UnusedRenderingsAreDropped) {
    UiText& text = Text("fleeting");
    Draw();
    const size_t cached = ui().Texts().Size();
    text.text = "lasting";
    // No frames are stepped here, so the old picture has to be dropped by drawing alone. An equal
    // cache size means one entry left for the one that came in.
    for (int i = 0; i < 200; ++i) Draw();
    EXPECT_EQ(ui().Texts().Size(), cached) << "the old text left, the new one took its place";
}

TEST_F(UiTextTest, AlignmentPlacesTheTextInsideItsRectangle) {
    UiText& text = Text("Hi", {600, 200});
    const Rect box = text.GetRect()->ScreenRect();
    struct Case {
        UiAlign align;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    // Column and row say how many halves of the spare room lie before the text: 0 puts it at the
    // left or top, 1 in the middle, 2 at the right or bottom.
    const Case cases[] = {{UiAlign::TopLeft, 0, 0},
                          {UiAlign::MiddleCenter, 1, 1},
                          {UiAlign::BottomRight, 2, 2},
                          {UiAlign::TopRight, 2, 0},
                          {UiAlign::BottomLeft, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        text.alignment = c.align;
        const engine::DrawList list = Draw();
        ASSERT_EQ(list.commands.size(), 1u);
        const auto& q = list.commands[0];
        // Draw commands use a top-left origin.
        const float left = q.center.x - q.size.x / 2, top = q.center.y - q.size.y / 2;
        // The box spans y 860 to 1060 from the bottom, so its top edge is at 1920 - 1060 = 860
        // from the top.
        const float boxTop = 1920 - (box.y + box.height);
        const float expectedLeft = box.x + (box.width - q.size.x) * c.column / 2;
        const float expectedTop = boxTop + (box.height - q.size.y) * c.row / 2;
        EXPECT_NEAR(left, expectedLeft, 1.0f);
        EXPECT_NEAR(top, expectedTop, 1.0f);
    }
}

TEST_F(UiTextTest, OutlineAndShadowDrawBehindTheText) {
    UiText& text = Text("Combo!");
    text.outlineWidth = 3;
    text.shadowOffset = {4, -4};
    const engine::DrawList list = Draw();
    // Later commands cover earlier ones, so the order must be shadow, outline, face.
    ASSERT_EQ(list.commands.size(), 3u);
    const auto& shadow = list.commands[0];
    const auto& outline = list.commands[1];
    const auto& face = list.commands[2];
    EXPECT_EQ(shadow.color, text.shadowColor);
    EXPECT_EQ(outline.color, text.outlineColor);
    EXPECT_EQ(face.color, text.color);
    EXPECT_NEAR(shadow.center.x - face.center.x, 4, 1.0f);
    // The offset of -4 points down in canvas units, where y grows upwards; draw commands grow
    // downwards, so it shows up as +4.
    EXPECT_NEAR(shadow.center.y - face.center.y, 4, 1.0f) << "down the screen";
    // An outline of 3 units adds to both sides, so its picture is 6 wider while the centre stays
    // the same.
    EXPECT_NEAR(outline.size.x - face.size.x, 6, 0.01f);
    EXPECT_NEAR(outline.center.x, face.center.x, 1.0f);
}

// Where a text's picture is drawn, in screen pixels with a bottom-left origin, like rectangles.
Rect Drawn(const engine::DrawCommand& command, float screenHeight) {
    return {command.center.x - command.size.x / 2,
            screenHeight - (command.center.y + command.size.y / 2), command.size.x, command.size.y};
}

testing::AssertionResult Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1;  // pixel snapping
    if (inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
        inner.x + inner.width <= outer.x + outer.width + kSlack &&
        inner.y + inner.height <= outer.y + outer.height + kSlack)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << inner.x << ", " << inner.y << ", " << inner.width << " x " << inner.height
           << ") leaves (" << outer.x << ", " << outer.y << ", " << outer.width << " x "
           << outer.height << ")";
}

// A box given as shares of the size the text takes at its font size with room to spare.
struct FitCase {
    const char* name;
    const char* text;
    // Shares of the natural width and height, so 0.8 means a box a fifth too narrow. Using shares
    // keeps the cases independent of the font's actual measurements.
    float widthShare;
    float heightShare;
    bool wrap;
    int lines;
    // Full is the size asked for, Least is that size times minFontScale, and Smaller lies strictly
    // between the two.
    enum Size { Full, Smaller, Least } size;
    // False where even the least size leaves the text larger than its box.
    bool fits;
};

// GoogleTest looks for this function to print a parameter, so failures show the case name.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class UiTextFitTest : public UiFixture, public ::testing::WithParamInterface<FitCase> {};

// A line's box shrinks its text before it wraps it; a box with room for more lines wraps first.
TEST_P(UiTextFitTest, ShrinksOrWrapsAsItsBoxAllows) {
    const FitCase& c = GetParam();
    // A box this large neither wraps nor shrinks the text, so the size measured in it is the
    // natural one that the shares refer to.
    UiRect& rect = Element(root(), "text", {}, {4000, 4000});
    auto& text = *rect.Object().AddComponent<UiText>(c.text, 60);
    text.wrap = c.wrap;
    const Vec2 natural{text.PreferredWidth(), text.PreferredHeight()};
    rect.sizeDelta = {natural.x * c.widthShare, natural.y * c.heightShare};

    EXPECT_EQ(text.LineCount(), c.lines);
    switch (c.size) {
        case FitCase::Full:
            EXPECT_FLOAT_EQ(text.FittedFontSize(), 60);
            break;
        case FitCase::Smaller:
            EXPECT_LT(text.FittedFontSize(), 60);
            EXPECT_GT(text.FittedFontSize(), 60 * text.minFontScale);
            break;
        case FitCase::Least:
            EXPECT_FLOAT_EQ(text.FittedFontSize(), 60 * text.minFontScale);
            break;
    }
    const engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    const Rect drawn = Drawn(list.commands[0], 1920);
    EXPECT_EQ(Inside(drawn, rect.ScreenRect()), c.fits);
    // Holds for the case that spills out of its box too, so ScreenBounds has to follow the text
    // and not the rectangle.
    EXPECT_TRUE(Inside(drawn, text.ScreenBounds())) << "the bounds hold what is drawn";
}

// The height share decides between shrinking and wrapping. At 0.8 of the width, a box 1.2 lines
// high has no room for a second line and shrinks the text, while one 2.5 lines high wraps it at
// full size. At 0.55 of the width and 1.6 lines high the text does both, as two full lines need
// about 2. The natural height of "first\nsecond" already counts both lines, so 0.75 of it forces a
// smaller size however wide the box is.
INSTANTIATE_TEST_SUITE_P(
    Boxes, UiTextFitTest,
    ::testing::Values(FitCase{"RoomToSpare", "GAME OVER", 1.2f, 1.2f, true, 1, FitCase::Full, true},
                      FitCase{"TooNarrowShrinksOnOneLine", "TRÒ CHƠI KẾT THÚC", 0.8f, 1.2f, true, 1,
                              FitCase::Smaller, true},
                      FitCase{"TooNarrowForTheLeastSizeWraps", "Pteranodon Coming !!", 0.55f, 3,
                              true, 2, FitCase::Full, true},
                      FitCase{"RoomForMoreLinesWrapsAtItsOwnSize",
                              "Welcome to the land of the dinosaurs!", 0.8f, 2.5f, true, 2,
                              FitCase::Full, true},
                      FitCase{"WrappedAndTooShortShrinks", "Pteranodon Coming !!", 0.55f, 1.6f,
                              true, 2, FitCase::Smaller, true},
                      FitCase{"TooShortShrinksItsLines", "first\nsecond", 2, 0.75f, true, 2,
                              FitCase::Smaller, true},
                      FitCase{"UnwrappedStopsAtTheLeastSize", "GAME OVER", 0.4f, 1.2f, false, 1,
                              FitCase::Least, false}),
    PrintedCaseName());

TEST_F(UiTextTest, AButtonCaptionKeepsClearOfTheButtonSides) {
    UiRect& button = Element(root(), "button", {}, {1000, 120});
    button.Object().AddComponent<engine::UiButton>();
    UiRect& captionRect = engine::CreateUiObject(button, "caption");
    captionRect.Stretch();
    auto& caption = *captionRect.Object().AddComponent<UiText>("KHÔNG, CẢM ƠN", 56);
    // Wide enough for the caption at full size if it could use the whole button. With a margin
    // taken from both sides it no longer fits, so the caption must shrink and yet stay on one
    // line.
    button.SetWidth(caption.PreferredWidth() + 2);
    const engine::DrawList list = Draw();
    // The button has no image of its own, so the single command is the caption.
    ASSERT_EQ(list.commands.size(), 1u);
    const Rect drawn = Drawn(list.commands[0], 1920);
    const Rect box = button.ScreenRect();
    // The margin is a share of the button's height, not its width, and the checks below allow one
    // pixel for snapping.
    const float margin = UiText::kCaptionMargin * box.height;
    EXPECT_GE(drawn.x, box.x + margin - 1);
    EXPECT_LE(drawn.x + drawn.width, box.x + box.width - margin + 1);
    EXPECT_LT(caption.FittedFontSize(), 56);
    EXPECT_EQ(caption.LineCount(), 1);
}

TEST_F(UiTextTest, ABarsCaptionKeepsClearOfItsSidesButProseOverAPanelUsesItsWidth) {
    struct Case {
        const char* name;
        float height;
        bool keepsClear;
    };
    // Both passes use the same caption and the same spare width of 2, so the picture's height
    // alone decides whether the sides are kept clear.
    for (const Case& c : {Case{"bar", 100, true}, Case{"panel", 600, false}}) {
        SCOPED_TRACE(c.name);
        UiRect& picture = Element(root(), c.name, {}, {1000, c.height});
        picture.Object().AddComponent<UiImage>();
        UiRect& captionRect = engine::CreateUiObject(picture, "caption");
        captionRect.Stretch();
        auto& caption = *captionRect.Object().AddComponent<UiText>("TRÒ CHƠI KẾT THÚC", 56);
        picture.SetWidth(caption.PreferredWidth() + 2);
        // Read from the caption, not from the draw list, where the images and the first pass's
        // elements would be mixed in.
        const Rect drawn = caption.ScreenBounds();
        const float margin = UiText::kCaptionMargin * c.height;
        // Compares two truths: the bar's caption must start inside the margin, and the panel's
        // must start before it, which shows that no margin was applied there.
        EXPECT_EQ(drawn.x >= picture.ScreenRect().x + margin - 1, c.keepsClear);
        EXPECT_EQ(caption.LineCount(), 1);
    }
}

TEST_F(UiTextTest, AFitFollowsItsRectangleAndIsDrawnOnceUntilItChanges) {
    UiText& text = Text("LEADERBOARD", {1000, 120});
    const float natural = text.PreferredWidth();
    Draw();
    const int before = ui().Texts().Renders();
    EXPECT_FLOAT_EQ(text.FittedFontSize(), 40);
    text.GetRect()->SetWidth(natural * 0.8f);
    // Five draws at the new width may add a single rendering, so trying out font sizes must not
    // render each one, and the fitted result has to be reused.
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_LT(text.FittedFontSize(), 40);
    EXPECT_EQ(ui().Texts().Renders(), before + 1) << "one new picture for the new size";
    // The original size must come back once there is room again; a fit may not shrink the text for
    // good.
    text.GetRect()->SetWidth(natural * 2);
    Draw();
    EXPECT_FLOAT_EQ(text.FittedFontSize(), 40);
}

class UiTextScaleTest : public UiFixture {
  protected:
    // Twice the reference size in both directions, which gives a canvas scale of 2.
    UiTextScaleTest() : UiFixture(2160, 3840, 0) {}
};

TEST_F(UiTextScaleTest, FontSizeIsInCanvasUnits) {
    UiRect& rect = Element(root(), "text", {}, {600, 200});
    auto& text = *rect.Object().AddComponent<UiText>("Best 1200", 40);
    const engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    // Twice the pixels of the reference screen for the same units.
    TTF_Font* reference = UiFonts::Get(UiFonts::kRegular, 40);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(reference, "Best 1200", &w, &h), 0);
    // The picture is measured in pixels and should be twice the reference width, whereas the
    // preferred width is in canvas units and should match it. The 5% covers glyph widths that do
    // not double exactly with the font size.
    EXPECT_NEAR(list.commands[0].size.x, 2 * w, 0.05f * w);
    EXPECT_NEAR(text.PreferredWidth(), w, 0.05f * w);
}

// Builds its own harness instead of using the fixture, so that the log capture is in place before
// the engine starts.
TEST(UiFontsTest, UnknownFaceWarnsOnceAndDrawsNothing) {
    engine::testing::LogCapture log;
    engine::testing::Harness harness;
    auto& canvas = engine::CreateCanvas(harness.GetWorld(), "Canvas");
    auto& rect = engine::CreateUiObject(canvas.GetRect(), "text");
    auto& text = *rect.Object().AddComponent<UiText>("hello");
    // The warning is once per process, so each run asks for a face never asked for before.
    static int run = 0;
    text.font = "NoSuchFace" + std::to_string(run++);
    EXPECT_EQ(text.PreferredWidth(), 0);
    engine::DrawList list;
    engine::UiSystem::Current()->BuildDrawList(list,
                                               harness.GetEngine().GetRenderer().GetTextures());
    EXPECT_TRUE(list.commands.empty());
    // Measuring and drawing both ran with the missing face, yet the warning may appear just once.
    EXPECT_EQ(log.Count("[UI] Unknown font " + text.font), 1);
}

}  // namespace
