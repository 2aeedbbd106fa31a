/*
 * Checks picture bytes and unpacks them into tightly packed RGBA rows. Both public readers go
 * through AcceptableHeader, which tries the PNG layout, then the JPEG one, and applies the side
 * limit, so ReadImageSize and DecodeImage refuse the same headers. Only DecodeImage goes on to
 * SDL_image, passing the format name found in the header, and CopyPixels then holds the decoded
 * surface to the size that was checked.
 */
#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct Header {
    const char* type;  // as SDL_image names it
    int width;
    int height;
};

// The caller must make sure that `at + count` lies within `bytes`. The cast keeps a byte of 0x80
// or more from being sign-extended: 0x04 0x38 gives 4 * 256 + 56 = 1080.
uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A PNG whose end chunk is missing was cut short; the decoder would not always say so.
std::optional<Header> PngHeader(std::string_view bytes) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // The explicit length is needed because the text starts with zero bytes: they are the end
    // chunk's data length, always 0, ahead of its name.
    static constexpr std::string_view kEnd{"\0\0\0\0IEND", 8};
    // 24 bytes reach to the end of the height: signature 8, chunk length 4, chunk name 4, width 4,
    // height 4. Testing this first keeps the later reads in range.
    if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR" ||
        bytes.rfind(kEnd) == std::string_view::npos)
        return std::nullopt;
    const uint32_t width = BigEndian(bytes, 16, 4), height = BigEndian(bytes, 20, 4);
    // A larger value would not fit the int fields it is cast to below.
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return Header{"PNG", static_cast<int>(width), static_cast<int>(height)};
}

// The three left out lie in the same range but carry no picture size: 0xC4 defines Huffman tables,
// 0xC8 is reserved and 0xCC sets arithmetic coding.
bool IsFrameMarker(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The end marker after the first scan; inside the scan data 0xFF is always escaped, so it
// cannot be mistaken. The JPEG decoder quietly fills a cut-short picture with grey.
bool JpegEndsAfter(std::string_view bytes, size_t scan) {
    const size_t end = bytes.rfind("\xFF\xD9");
    return end != std::string_view::npos && end > scan;
}

// Walks the segments past the frame header, which holds the size, to the first scan.
std::optional<Header> JpegHeader(std::string_view bytes) {
    if (bytes.size() < 4 || BigEndian(bytes, 0, 2) != 0xFFD8) return std::nullopt;
    std::optional<Header> frame;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return std::nullopt;
        if (marker == 0xDA) return frame && JpegEndsAfter(bytes, at) ? frame : std::nullopt;
        const size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        if (IsFrameMarker(marker) && !frame) {
            // The length counts its own 2 bytes, then precision 1, height 2 and width 2, hence at
            // least 7; with the marker that is 9 bytes from `at`.
            if (at + 9 > bytes.size() || length < 7) return std::nullopt;
            frame = Header{"JPG", static_cast<int>(BigEndian(bytes, at + 7, 2)),
                           static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        // The length leaves out the 2 marker bytes, so a segment of length 17 moves on by 19.
        // Having refused lengths below 2 keeps the walk in step with the segments.
        at += 2 + length;
    }
    return std::nullopt;
}

bool Acceptable(const Header& header) {
    return header.width > 0 && header.height > 0 && header.width <= kMaxDecodedImageSide &&
           header.height <= kMaxDecodedImageSide;
}

std::optional<Header> AcceptableHeader(std::string_view bytes) {
    // DecodeImage hands the size to SDL as an int.
    if (bytes.size() > INT32_MAX) return std::nullopt;
    std::optional<Header> header = PngHeader(bytes);
    if (!header) header = JpegHeader(bytes);
    if (!header || !Acceptable(*header)) return std::nullopt;
    return header;
}

bool CopyPixels(SDL_Surface* decoded, const Header& header, Image& image) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const bool sameSize = rgba->w == header.width && rgba->h == header.height;
    if (sameSize) {
        image.width = rgba->w;
        image.height = rgba->h;
        image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
        const size_t row = static_cast<size_t>(rgba->w) * 4;
        // Row by row, since a surface's pitch may be wider than its pixels, while `image` has no
        // padding.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(image.pixels.data() + y * row,
                        static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    }
    SDL_FreeSurface(rgba);
    return sameSize;
}

}  // namespace

void PrepareImageDecoding() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
    const std::optional<Header> header = AcceptableHeader(bytes);
    if (!header) return std::nullopt;
    return ImageSize{header->width, header->height};
}

bool DecodeImage(std::string_view bytes, Image& image) {
    image = {};
    const std::optional<Header> header = AcceptableHeader(bytes);
    if (!header) return false;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return false;
    // The 1 makes SDL_image close `source`, even when decoding fails, so it must not be closed
    // here.
    SDL_Surface* decoded = IMG_LoadTyped_RW(source, 1, header->type);
    if (!decoded) return false;
    const bool copied = CopyPixels(decoded, *header, image);
    SDL_FreeSurface(decoded);
    if (!copied) image = {};
    return copied;
}

}  // namespace engine
