/*
 * Runs encoded pictures, damaged ones and plain text through the engine's full decoder and its
 * header-only size reader, and checks what each accepts. Two tables of named cases drive the
 * parameterized tests: each case builds its bytes when its test runs and states the expected
 * outcome. Valid pictures come from the shared encoder, while hand-built PNG headers can claim
 * sides that no real picture has to back. A last test looks at single pixels to pin down the
 * channel order.
 */
#include "engine/render/ImageDecoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "TestCaseNames.h"
#include "engine/render/EncodedPictures.h"

namespace {

// A PNG signature and header that claim `width` x `height`, with no pixels after them.
std::string PngHeaderClaiming(uint32_t width, uint32_t height) {
    // The length is given because the literal holds zero bytes: without it the string would stop
    // after the 8-byte signature. The 16 bytes are the signature, the chunk length 13 and the
    // chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores sides with the high byte first, so 100000 (0x186A0) is appended as 00 01 86 A0.
    for (uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift);
    // Eight bits per channel, colour with alpha, then three zero method bytes complete the 13
    // header bytes. The last four fill the checksum's place and are not computed from the header.
    return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

// The same with the end chunk after it: whole as far as the header can tell.
std::string PngHeaderWithItsEndClaiming(uint32_t width, uint32_t height) {
    // An end chunk has no data: 4 bytes of length, 4 of type and 4 of checksum. It starts with a
    // zero byte, so here too the length must be explicit.
    return PngHeaderClaiming(width, height) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

struct DecodeCase {
    const char* name;
    std::function<std::string()> bytes;
    bool decodes;
    // Zero for refused input, since the test checks the image after a failure too.
    int width, height;
    friend std::ostream& operator<<(std::ostream& out, const DecodeCase& c) {
        return out << c.name;
    }
};

class ImageDecodingTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ImageDecodingTest, DecodesOnlyWholeAcceptablePictures) {
    const DecodeCase& c = GetParam();
    const std::string bytes = c.bytes();
    engine::Image image;
    ASSERT_EQ(engine::DecodeImage(bytes, image), c.decodes);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // Four bytes per pixel whatever the source format, so 40 x 20 gives 3200; a refused picture
    // must leave no pixels.
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(c.width) * c.height * 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDecodingTest,
    ::testing::Values(
        DecodeCase{"Png", [] { return EncodedPicture(40, 20, PictureFormat::Png); }, true, 40, 20},
        DecodeCase{"Jpeg", [] { return EncodedPicture(24, 48, PictureFormat::Jpeg); }, true, 24,
                   48},
        DecodeCase{"TruncatedPng",
                   [] {
                       const std::string png = EncodedPicture(300, 300, PictureFormat::Png);
                       return png.substr(0, png.size() / 2);
                   },
                   false, 0, 0},
        DecodeCase{"TruncatedJpeg",
                   [] {
                       const std::string jpeg = EncodedPicture(300, 300, PictureFormat::Jpeg);
                       return jpeg.substr(0, jpeg.size() / 2);
                   },
                   false, 0, 0},
        DecodeCase{"PngWithoutItsEndChunk",
                   [] {
                       const std::string png = EncodedPicture(40, 20, PictureFormat::Png);
                       // Drops exactly the 12-byte end chunk, so all the pixel data is still there
                       // and only the ending is missing.
                       return png.substr(0, png.size() - 12);
                   },
                   false, 0, 0},
        DecodeCase{"JpegWithoutItsEndMarker",
                   [] {
                       const std::string jpeg = EncodedPicture(24, 48, PictureFormat::Jpeg);
                       // The JPEG end marker is two bytes long.
                       return jpeg.substr(0, jpeg.size() - 2);
                   },
                   false, 0, 0},
        DecodeCase{"Text", [] { return std::string("<html>not a picture</html>"); }, false, 0, 0},
        DecodeCase{"Empty", [] { return std::string(); }, false, 0, 0},
        DecodeCase{"HugeSideRefusedBeforeDecoding", [] { return PngHeaderClaiming(100000, 10); },
                   false, 0, 0},
        DecodeCase{"ZeroSide", [] { return PngHeaderClaiming(0, 10); }, false, 0, 0}),
    PrintedCaseName());

struct SizeCase {
    const char* name;
    std::function<std::string()> bytes;
    std::optional<engine::ImageSize> size;
    friend std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.name; }
};

class ImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeTest, IsReadFromTheHeaderOfWhatWouldBeDecoded) {
    const SizeCase& c = GetParam();
    const std::optional<engine::ImageSize> size = engine::ReadImageSize(c.bytes());
    ASSERT_EQ(size.has_value(), c.size.has_value());
    // Past the assertion both sizes are present or both absent, so c.size can be dereferenced
    // below.
    if (!size) return;
    EXPECT_EQ(size->width, c.size->width);
    EXPECT_EQ(size->height, c.size->height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSizeTest,
    ::testing::Values(
        SizeCase{"Png", [] { return EncodedPicture(40, 20, PictureFormat::Png); },
                 engine::ImageSize{40, 20}},
        SizeCase{"Jpeg", [] { return EncodedPicture(24, 48, PictureFormat::Jpeg); },
                 engine::ImageSize{24, 48}},
        // No pixels at all: only the header is read.
        SizeCase{"HeaderOfALargePicture", [] { return PngHeaderWithItsEndClaiming(4096, 4096); },
                 engine::ImageSize{4096, 4096}},
        SizeCase{"TruncatedPng",
                 [] {
                     const std::string png = EncodedPicture(300, 300, PictureFormat::Png);
                     // The header survives the cut, yet no size is expected: a readable header
                     // alone is not enough.
                     return png.substr(0, png.size() / 2);
                 },
                 std::nullopt},
        SizeCase{"HugeSide", [] { return PngHeaderWithItsEndClaiming(100000, 10); }, std::nullopt},
        SizeCase{"ZeroSide", [] { return PngHeaderWithItsEndClaiming(0, 10); }, std::nullopt},
        SizeCase{"Text", [] { return std::string("<html>not a picture</html>"); }, std::nullopt}),
    PrintedCaseName());

TEST(ImageDecodingPixelsTest, KeepsColoursInRgbaOrder) {
    engine::Image image;
    ASSERT_TRUE(engine::DecodeImage(EncodedPicture(4, 2, PictureFormat::Png), image));
    // Columns 0 and 1 are red, 2 and 3 blue, so these opposite corners differ in channels 0 and 2,
    // and swapping red with blue would fail.
    const uint8_t* left = image.At(0, 0);
    const uint8_t* right = image.At(3, 1);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[2], 255);
    EXPECT_EQ(right[3], 255);
}

}  // namespace
