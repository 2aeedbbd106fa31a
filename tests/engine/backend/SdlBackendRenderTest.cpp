/*
 * Checks what the backend really draws, by reading pixels back from saved screenshots. The fixture
 * owns an offscreen 90x160 backend and a draw list over a blue clear colour; a test fills the
 * list, and Frame() renders it, saves it and loads it as a Picture. Expected colours are worked
 * out by hand and compared with a tolerance, or two whole pictures must match exactly. The later
 * tests turn to the files themselves: loading textures, refusing bad input, and replacing or
 * sparing what lies at a screenshot's path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/BackendTestSupport.h"
#include "engine/backend/SdlBackend.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

using namespace backend_test;
using engine::Color;
using engine::DrawCommand;
using engine::SdlBackend;
using engine::Vec2;

// The centre of the 90x160 screen, so a quad placed here reads the same whether y counts from the
// top or the bottom.
constexpr Vec2 kMiddle{45, 80};

class SdlBackendRenderTest : public testing::Test {
  protected:
    // Renders the list and reads the frame back through a screenshot file.
    Picture Frame() {
        backend.Render(list);
        const std::string path = (folder.Path() / "frame.png").string();
        EXPECT_TRUE(backend.SaveScreenshot(path));
        return Picture(path);
    }

    engine::TextureId Texture(const engine::Image& image) {
        return backend.CreateTexture(image).id;
    }

    prefs_test::TempFolder folder;
    SdlBackend backend{SdlBackend::Mode::Offscreen, 90, 160};
    // Blue is the clear colour, so a pixel no command touched reads as kBlueRgb.
    engine::DrawList list{kBlue, {}};
};

TEST_F(SdlBackendRenderTest, SolidQuadOverClearColourRoundTripsThroughScreenshot) {
    // Covers x 10..50 and y 20..80 (top-left origin).
    list.commands.push_back(Quad({30, 50}, {40, 60}, Color{1, 0, 0, 1}));
    const Picture frame = Frame();
    // Stops here if the file could not be read, before pixels are asked of it.
    ASSERT_TRUE(frame.Loaded());
    EXPECT_EQ(frame.Width(), 90);
    EXPECT_EQ(frame.Height(), 160);
    for (auto [x, y] : {std::pair{30, 50}, {12, 22}, {48, 78}}) {
        EXPECT_TRUE(Near(frame.At(x, y), kRedRgb)) << x << "," << y;
    }
    // Points 3 pixels outside each edge, against the 2 pixels inside above, so an edge may be off
    // by a rounding but not by more.
    for (auto [x, y] : {std::pair{7, 50}, {53, 50}, {30, 17}, {30, 83}, {85, 150}}) {
        EXPECT_TRUE(Near(frame.At(x, y), kBlueRgb)) << x << "," << y;
    }
}

TEST_F(SdlBackendRenderTest, ColourAndAlphaCombineWithTexelsOverTheClearColour) {
    struct Case {
        const char* name;
        bool textured;
        std::array<uint8_t, 4> texel;
        Color color;
        Rgb expected;
        std::optional<engine::Rect> clip;
        bool opaque = false;
    };
    // Worked by hand over blue: green at alpha 128 keeps 255 * 128 / 255 = 128 and lets 127 of the
    // blue through. A colour multiplies each channel, so (200, 100, 50) times (0.5, 1, 0) gives
    // (100, 100, 0).
    const Case cases[] = {
        {"opaque texel keeps its byte order",
         true,
         {255, 128, 0, 255},
         Color::White(),
         {255, 128, 0}},
        {"texel alpha blends", true, {0, 255, 0, 128}, Color::White(), {0, 128, 127}},
        {"colour alpha fades the texture",
         true,
         {255, 255, 255, 255},
         {1, 1, 1, 0.5f},
         {128, 128, 255}},
        {"colour multiplies the texel", true, {200, 100, 50, 255}, {0.5f, 1, 0, 1}, {100, 100, 0}},
        {"solid quad takes colour and alpha", false, {}, {1, 0, 0, 0.5f}, {128, 0, 127}},
        {"cut solid quad too",
         false,
         {},
         {1, 0, 0, 0.5f},
         {128, 0, 127},
         engine::Rect{0, 0, 90, 88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TextureId texture =
            c.textured ? Texture(Filled(20, 20, c.texel)) : engine::kNoTexture;
        ASSERT_TRUE(!c.textured || texture != engine::kNoTexture);
        list.commands = {Quad(kMiddle, {20, 20}, c.color, texture)};
        // The clip in the last case takes a strip off the 20x20 quad but leaves its middle, where
        // the blend is read.
        list.commands.back().clip = c.clip;
        const Picture frame = Frame();
        ASSERT_TRUE(frame.Loaded());
        EXPECT_TRUE(Near(frame.At(45, 80), c.expected));
        // The quad ends at row 90, so row 95 must still be clear.
        EXPECT_TRUE(Near(frame.At(45, 95), kBlueRgb));
    }
}

// Quarters of a 40x20 picture: red, green on top; white, black below.

// A layer as large as the screen, stretched from a small opaque picture: a background.
TEST_F(SdlBackendRenderTest, LargeOpaqueLayersKeepTheirTintFadeAndDrawnSize) {
    constexpr Rgb R{255, 0, 0}, G{0, 255, 0}, K{0, 0, 0};
    struct Case {
        const char* name;
        Vec2 size;
        Color color;
        Rgb upLeft, downRight;
    };
    // The order counts, as all cases share one texture: a stretched copy kept for 90x160 must not
    // show at 60x120, and the first size must come out right again afterwards. Faded by half, red
    // over blue gives (128, 0, 127), and black leaves (0, 0, 127).
    const Case cases[] = {
        {"whole screen", {90, 160}, Color::White(), R, K},
        {"faded, it blends with what is below",
         {90, 160},
         {1, 1, 1, 0.5f},
         {128, 0, 127},
         {0, 0, 127}},
        {"tinted, the colour multiplies", {90, 160}, {0.5f, 1, 1, 1}, {128, 0, 0}, K},
        {"drawn at a new size, that size shows", {60, 120}, Color::White(), R, K},
        {"and back at the first", {90, 160}, Color::White(), R, K},
    };
    const engine::TextureId layer = Texture(Quarters());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.commands = {Quad(kMiddle, c.size, c.color, layer)};
        const Picture frame = Frame();
        ASSERT_TRUE(frame.Loaded());
        // The top left corner of the layer: for 60x120 it is 15,20, so the pixels read are 17,22
        // in the red quarter and 72,137 in the black one.
        const int left = static_cast<int>(kMiddle.x - c.size.x / 2);
        const int top = static_cast<int>(kMiddle.y - c.size.y / 2);
        EXPECT_TRUE(Near(frame.At(left + 2, top + 2), c.upLeft));
        EXPECT_TRUE(Near(
            frame.At(left + static_cast<int>(c.size.x) - 3, top + static_cast<int>(c.size.y) - 3),
            c.downRight));
        // Only the smaller layer leaves a corner of the clear colour to look at.
        if (c.size.x < 90) {
            EXPECT_TRUE(Near(frame.At(2, 2), kBlueRgb));
        }
    }
    // A new picture in the freed slot is drawn, not the old one's stretched copy.
    backend.DestroyTexture(layer);
    const engine::TextureId green = Texture(Filled(4, 4, {0, 255, 0, 255}));
    // The check below proves something only if the new picture really took over the old id.
    ASSERT_EQ(green, layer);
    list.commands = {Quad(kMiddle, {90, 160}, Color::White(), green)};
    EXPECT_TRUE(Near(Frame().At(5, 5), G));
}

// Sizes come out of float sums a hair short of whole pixels; the renderer cuts a size to whole
// pixels, which must not cost a layer its last row or an egg its last column.
TEST_F(SdlBackendRenderTest, ASizeAHairShortOfWholeIsDrawnWhole) {
    struct Case {
        const char* name;
        Vec2 size;
        int lastColumn, lastRow;  // the last ones drawn, from the top left
    };
    // nextafter gives the closest float below the whole number. From column 22, a width of 45 ends
    // at 22 + 45 - 1 = 66, while 44.5 is cut to 44 and ends at 65. So only a tiny shortfall is
    // made up, and half a pixel is not.
    const Case cases[] = {
        {"a layer one float step short of the screen",
         {std::nextafter(90.0f, 0.0f), std::nextafter(160.0f, 0.0f)},
         89,
         159},
        {"a sprite one float step short", {std::nextafter(45.0f, 0.0f), 45}, 66, 102},
        {"half a pixel short keeps to the pixel below", {44.5f, 45}, 65, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The small ones from the top left corner 22,58.
        const Vec2 center = c.size.x > 80 ? kMiddle : Vec2{22 + c.size.x / 2, 58 + c.size.y / 2};
        // The size itself is passed on unrounded; the centre was derived from it so that the left
        // edge stays at 22 for both widths.
        list.commands = {Quad(center, c.size, Color{1, 0, 0, 1})};
        const Picture frame = Frame();
        ASSERT_TRUE(frame.Loaded());
        EXPECT_TRUE(Near(frame.At(c.lastColumn, c.lastRow), kRedRgb));
        // A layer filling the screen has no column 90 or row 160 to read, so the outside is
        // checked only where it exists.
        if (c.lastColumn + 1 < 90) {
            EXPECT_TRUE(Near(frame.At(c.lastColumn + 1, c.lastRow), kBlueRgb));
        }
        if (c.lastRow + 1 < 160) {
            EXPECT_TRUE(Near(frame.At(c.lastColumn, c.lastRow + 1), kBlueRgb));
        }
    }
}

// The seed is fixed, so the same arguments give the same picture each time. The random bytes fill
// alpha too; for an opaque picture every fourth byte, starting at index 3, is then set to 255.
engine::Image Speckled(int width, int height, bool opaque = false) {
    engine::Image image{width, height,
                        std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    std::mt19937 random(7);
    for (uint8_t& channel : image.pixels) channel = static_cast<uint8_t>(random());
    if (opaque)
        for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
    return image;
}

// The frame a new back end draws from the list, whole and without kept copies.
Picture DrawnWhole(const engine::DrawList& list, const std::vector<engine::Image>& pictures,
                   const std::string& path) {
    // The pictures are created in the order given, so their ids must match the ones the list
    // already carries from the other backend.
    SdlBackend fresh{SdlBackend::Mode::Offscreen, 90, 160};
    for (const engine::Image& picture : pictures) fresh.CreateTexture(picture);
    fresh.Render(list);
    EXPECT_TRUE(fresh.SaveScreenshot(path));
    return Picture(path);
}

// A sprite drawn at the same scaled size frame after frame is scaled once and kept; the kept
// copy must look exactly like scaling it as it is drawn, which a new back end does. A dot moving
// over it has it drawn again in every frame.
TEST_F(SdlBackendRenderTest, ScaledSpritesLookTheSameInEveryFrame) {
    struct Case {
        const char* name;
        Vec2 center, size;
        Color color;
        float rotation = 0;
        bool flipX = false;
        std::optional<engine::Rect> clip;
        bool opaque = false;
    };
    // Each case takes a different way of drawing: smaller, larger, turned, flipped, tinted, faded
    // or cut, with clear and with opaque texels. A copy that is right for one of them may round
    // differently in another.
    const Case cases[] = {
        {"shrunk", kMiddle, {13, 9}, Color::White()},
        {"grown, faded and tinted", kMiddle, {70, 50}, {0.5f, 1, 0.8f, 0.6f}},
        {"cut by the frame's edge", {5, 150}, {41, 33}, Color::White()},
        {"stretched over the whole frame", kMiddle, {90, 160}, Color::White()},
        {"shrunk and turned", kMiddle, {13, 9}, Color::White(), 30},
        {"grown and turned", kMiddle, {50, 37}, Color::White(), -100},
        {"shrunk and flipped", kMiddle, {13, 9}, Color::White(), 0, true},
        {"turned and tinted", kMiddle, {13, 9}, {1, 0.5f, 1, 1}, 45},
        {"turned and faded", kMiddle, {50, 37}, {1, 1, 1, 0.7f}, 60},
        {"turned and cut",
         kMiddle,
         {50, 37},
         Color::White(),
         20,
         false,
         engine::Rect{40, 70, 20, 25}},
        // Rows of 16 bytes and their multiples are copied otherwise than others.
        {"opaque, grown", kMiddle, {40, 30}, Color::White(), 0, false, std::nullopt, true},
        {"opaque, nearly the whole frame",
         kMiddle,
         {88, 150},
         Color::White(),
         0,
         false,
         std::nullopt,
         true},
        {"opaque and cut",
         kMiddle,
         {44, 30},
         Color::White(),
         0,
         false,
         engine::Rect{30, 70, 20, 5},
         true},
    };
    // A name of its own, since Frame() writes frame.png in the same folder.
    const std::string expected = (folder.Path() / "whole.png").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texels differing at random, so that a copy rounding otherwise shows.
        const std::vector<engine::Image> pictures{Speckled(32, 24, c.opaque)};
        // A picture of its own, so that the case makes its own copy.
        const engine::TextureId texture = Texture(pictures[0]);
        DrawCommand sprite = Quad(c.center, c.size, c.color, texture);
        sprite.rotation = c.rotation;
        sprite.flipX = c.flipX;
        sprite.clip = c.clip;
        // The first frame has no copy to draw from, while the later ones can use it. The dot's
        // centre goes from 2 pixels left of the sprite's centre to 2 pixels right, so no two
        // frames have the same list.
        for (int frame = 0; frame < 5; ++frame) {
            const Vec2 dot = c.center + Vec2{static_cast<float>(frame) - 2, 0};
            list.commands = {sprite, Quad(dot, {1, 1}, Color{0, 1, 0, 1})};
            EXPECT_EQ(FirstDifference(Frame(), DrawnWhole(list, pictures, expected)), "")
                << "frame " << frame;
        }
        // Frees the slot, so the next case's texture gets the same id again, the one the first
        // picture of a new backend has.
        backend.DestroyTexture(texture);
    }
    const engine::TextureId texture = Texture(Ramps());
    // Long unused, the copies are freed; drawn again, the sprite is scaled again.
    list.commands = {Quad(kMiddle, {13, 9}, Color::White(), texture)};
    const Picture before = Frame();
    list.commands.clear();
    // Empty frames let time pass for the backend without the sprite being used.
    for (int frame = 0; frame < 500; ++frame) backend.Render(list);
    list.commands = {Quad(kMiddle, {13, 9}, Color::White(), texture)};
    EXPECT_EQ(FirstDifference(Frame(), before), "");
    // The same list once more: the frame above had to scale the sprite afresh, and this one may
    // come from what was kept.
    EXPECT_EQ(FirstDifference(Frame(), before), "");
}

TEST_F(SdlBackendRenderTest, RotationIsClockwiseAboutTheCentreAndFlipsMirrorTheTexture) {
    constexpr Rgb R{255, 0, 0}, G{0, 255, 0}, W{255, 255, 255}, K{0, 0, 0};
    struct Case {
        float rotation;
        bool flipX, flipY;
        Rgb upLeft, upRight, downLeft, downRight;
    };
    // Clockwise by 90, the lower left quarter moves to the upper left: red, green over white,
    // black becomes white, red over black, green. By -90 the green one comes to the upper left
    // instead.
    const Case cases[] = {
        {0, false, false, R, G, W, K},   {0, true, false, G, R, K, W},
        {0, false, true, W, K, R, G},    {90, false, false, W, R, K, G},
        {-90, false, false, G, K, R, W}, {180, false, false, K, W, G, R},
    };
    const engine::TextureId texture = Texture(Quarters());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rotation " << c.rotation << " flipX " << c.flipX << " flipY " << c.flipY);
        DrawCommand command = Quad(kMiddle, {40, 20}, Color::White(), texture);
        command.rotation = c.rotation;
        command.flipX = c.flipX;
        command.flipY = c.flipY;
        list.commands = {command};
        const Picture frame = Frame();
        ASSERT_TRUE(frame.Loaded());
        // The four points lie 5 pixels from the centre each way, so they fall inside the 40x20
        // quad both lying and standing.
        EXPECT_TRUE(Near(frame.At(40, 75), c.upLeft));
        EXPECT_TRUE(Near(frame.At(50, 75), c.upRight));
        EXPECT_TRUE(Near(frame.At(40, 85), c.downLeft));
        EXPECT_TRUE(Near(frame.At(50, 85), c.downRight));
    }
}

TEST_F(SdlBackendRenderTest, QuarterTurnSwapsTheExtentOfASolidQuad) {
    // 270 as well as 90, since both must swap the sides.
    for (float rotation : {0.0f, 90.0f, 270.0f}) {
        SCOPED_TRACE(testing::Message() << "rotation " << rotation);
        DrawCommand command = Quad(kMiddle, {60, 20}, Color{1, 0, 0, 1});
        command.rotation = rotation;
        list.commands = {command};
        const Picture frame = Frame();
        ASSERT_TRUE(frame.Loaded());
        // Lying, the quad covers x 15..75 and y 70..90; standing, x 35..55 and y 50..110. Points
        // 25 pixels from the centre are therefore inside in one position and outside in the other.
        const bool upright = rotation != 0;
        EXPECT_TRUE(Near(frame.At(45 + 25, 80), upright ? kBlueRgb : kRedRgb));
        EXPECT_TRUE(Near(frame.At(45 - 25, 80), upright ? kBlueRgb : kRedRgb));
        EXPECT_TRUE(Near(frame.At(45, 80 + 25), upright ? kRedRgb : kBlueRgb));
        EXPECT_TRUE(Near(frame.At(45, 80 - 25), upright ? kRedRgb : kBlueRgb));
    }
}

TEST_F(SdlBackendRenderTest, SourceRectDrawsPartOfTheTexture) {
    const engine::TextureId texture = Texture(Quarters());
    DrawCommand command = Quad(kMiddle, {40, 40}, Color::White(), texture);
    // In texels from the top left: columns 20..39 and rows 0..9 of the 40x20 picture.
    command.source = {20, 0, 20, 10};  // the green quarter
    list.commands = {command};
    const Picture frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    // Four points near the corners of the quad and one in the middle, so a neighbouring quarter
    // showing at any side would be noticed.
    for (auto [x, y] : {std::pair{30, 65}, {60, 65}, {30, 95}, {60, 95}, {45, 80}}) {
        EXPECT_TRUE(Near(frame.At(x, y), Rgb{0, 255, 0})) << x << "," << y;
    }
}

TEST_F(SdlBackendRenderTest, CommandsDrawInOrderAndUnknownTexturesDrawNothing) {
    // No texture has the id 57. Its quad is the last and largest, so if it were drawn at all it
    // would cover the three points below. Row 55 lies inside it but outside the red quad, which
    // starts at row 60.
    list.commands = {Quad(kMiddle, {40, 40}, Color{1, 0, 0, 1}),
                     Quad(kMiddle, {20, 20}, Color{0, 1, 0, 1}),
                     Quad(kMiddle, {60, 60}, Color::White(), 57)};
    const Picture frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    EXPECT_TRUE(Near(frame.At(45, 80), Rgb{0, 255, 0}));
    EXPECT_TRUE(Near(frame.At(45, 65), kRedRgb));
    EXPECT_TRUE(Near(frame.At(45, 55), kBlueRgb));
}

TEST_F(SdlBackendRenderTest, DestroyedTextureDrawsNothingAndItsSlotIsReused) {
    engine::Image white{1, 1, {255, 255, 255, 255}};
    const engine::TextureId first = Texture(white);
    backend.DestroyTexture(first);
    backend.DestroyTexture(first);  // twice is harmless
    list.commands = {Quad(kMiddle, {40, 40}, Color::White(), first)};
    // The command still names the freed id and must be passed over, leaving the clear colour.
    EXPECT_TRUE(Near(Frame().At(45, 80), kBlueRgb));
    // The freed id is given out again, so an old id kept by a caller may later mean another
    // picture.
    EXPECT_EQ(Texture(white), first);
}

TEST_F(SdlBackendRenderTest, LoadsPngFilesAsTextures) {
    const std::string file = (folder.Path() / "tile.png").string();
    {
        const engine::Image tile = Filled(6, 4, {0, 200, 100, 255});
        // The surface borrows the pixels and does not copy them, so tile must outlive it; freeing
        // the surface leaves them alone. A row is 6 texels of 4 bytes, hence the pitch of 24.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(tile.pixels.data()), 6, 4, 32, 24, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
        SDL_FreeSurface(surface);
    }
    const engine::TextureInfo info = backend.LoadTexture(file);
    ASSERT_NE(info.id, engine::kNoTexture);
    // The size reported is that of the file in texels, whatever size the quad below is drawn at.
    EXPECT_EQ(info.width, 6);
    EXPECT_EQ(info.height, 4);
    list.commands = {Quad(kMiddle, {30, 20}, Color::White(), info.id)};
    const Picture frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    EXPECT_TRUE(Near(frame.At(45, 80), Rgb{0, 200, 100}));
}

TEST_F(SdlBackendRenderTest, BadPicturesGiveNoTexture) {
    const engine::TextureInfo missing = backend.LoadTexture((folder.Path() / "none.png").string());
    EXPECT_EQ(missing.id, engine::kNoTexture);
    EXPECT_EQ(missing.width, 0);
    engine::Image shortImage = Filled(4, 4, {1, 2, 3, 4});
    // One byte short of the 4 * 4 * 4 = 64 its size calls for; reading it as a full picture would
    // run past the end.
    shortImage.pixels.pop_back();
    EXPECT_EQ(backend.CreateTexture(shortImage).id, engine::kNoTexture);
    // An image without width, height or pixels is refused as well.
    EXPECT_EQ(backend.CreateTexture(engine::Image{}).id, engine::kNoTexture);
    // Later textures still work.
    EXPECT_NE(Texture(Filled(2, 2, {1, 2, 3, 4})), engine::kNoTexture);
}

TEST_F(SdlBackendRenderTest, ScreenshotFailuresAreLoggedAndReturnFalse) {
    prefs_test::LogCapture log;
    const std::string early = (folder.Path() / "early.png").string();
    // Nothing has been rendered yet, so there is no frame to save.
    EXPECT_FALSE(backend.SaveScreenshot(early));
    backend.Render(list);
    // The folder named in the path does not exist, so the file cannot be created.
    const std::string unwritable = (folder.Path() / "missing" / "shot.png").string();
    EXPECT_FALSE(backend.SaveScreenshot(unwritable));
    // One message for each failure, in order; asserted because the lines below index into the
    // list.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find(early), std::string::npos);
    EXPECT_NE(log.Errors()[1].find(unwritable), std::string::npos);
    // A refused screenshot must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(early));
    // The frame is still there for a good path.
    EXPECT_TRUE(backend.SaveScreenshot((folder.Path() / "good.png").string()));
}

TEST_F(SdlBackendRenderTest, AScreenshotReplacesAnOldFileWhole) {
    const auto path = folder.Path() / "shot.png";
    // The stream is a temporary and closes at the end of this statement, so all of the 1 MiB is on
    // disk before the screenshot is taken.
    std::ofstream(path) << std::string(1 << 20, 'x');  // larger than the new picture
    list.commands.push_back(Quad({30, 50}, {40, 60}, Color{1, 0, 0, 1}));
    backend.Render(list);
    ASSERT_TRUE(backend.SaveScreenshot(path.string()));
    const Picture replaced(path.string());
    ASSERT_TRUE(replaced.Loaded());
    EXPECT_TRUE(Near(replaced.At(30, 50), kRedRgb));
    // Were the picture written over the start of the old file without cutting it, the size would
    // still be 1 MiB, and the pixels alone might not show it.
    EXPECT_LT(std::filesystem::file_size(path), 1u << 20);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Paths a screenshot must not replace: it is refused and the path stays what it was.
struct NotAFile {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to; it puts something other
    // than a file at the path.
    void (*make)(const std::filesystem::path& path);

    friend void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }
};

// Adds a parameter to the existing fixture. TestWithParam would not do, since it brings in
// testing::Test a second time.
class SdlBackendScreenshotTargetTest : public SdlBackendRenderTest,
                                       public testing::WithParamInterface<NotAFile> {};

TEST_P(SdlBackendScreenshotTargetTest, IsRefusedAndLeftAlone) {
    const auto path = folder.Path() / "target.png";
    GetParam().make(path);
    // Noted before the attempt, so that the last line can tell whether the folder or the fifo was
    // replaced.
    const auto type = std::filesystem::status(path).type();
    prefs_test::LogCapture log;
    backend.Render(list);
    // The refusal has to come before the path is opened for writing: opening a fifo that nobody
    // reads would normally block, and the test would hang.
    EXPECT_FALSE(backend.SaveScreenshot(path.string()));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("not a regular file"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(std::filesystem::status(path).type(), type);
}

INSTANTIATE_TEST_SUITE_P(Targets, SdlBackendScreenshotTargetTest,
                         testing::Values(NotAFile{"Folder",
                                                  [](const std::filesystem::path& p) {
                                                      std::filesystem::create_directory(p);
                                                  }},
                                         NotAFile{"Fifo",
                                                  [](const std::filesystem::path& p) {
                                                      ::mkfifo(p.c_str(), 0600);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
