#pragma once
// Decoding pictures that come from outside the game (downloads, the data folder), with a check
// of their size before any pixel is unpacked. Safe on any thread once prepared.
#include <optional>
#include <string_view>

#include "engine/render/DrawList.h"

namespace engine {

// A picture larger than this either way is refused before it is decoded.
inline constexpr int kMaxDecodedImageSide = 4096;

// Sets up the decoders once. Call it on the main thread before decoding on another one: the
// decoders' first use sets shared state without a lock.
void PrepareImageDecoding();

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size that whole PNG or JPEG bytes give in their header, read without decoding a pixel, so a
// caller can refuse a picture too large for its use before paying for it. Nothing for what
// DecodeImage refuses before decoding (other formats, cut-short data, a side of zero or over
// kMaxDecodedImageSide).
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

// Decodes PNG or JPEG bytes into RGBA pixels. False, with `image` left empty, for anything else:
// other formats, damaged or cut-short data (a file without its end marker), a side of zero or over
// kMaxDecodedImageSide.
bool DecodeImage(std::string_view bytes, Image& image);

}  // namespace engine
