#pragma once
// Decoding pictures that come from outside the game (downloads, the data folder), with a check
// of their size before any pixel is unpacked.
#include <string_view>

#include "engine/render/DrawList.h"

namespace engine {

// A picture larger than this either way is refused before it is decoded.
inline constexpr int kMaxDecodedImageSide = 4096;

// Decodes PNG or JPEG bytes into RGBA pixels. False, with `image` left empty, for anything else:
// other formats, damaged or cut-short data (a file without its end marker), a side of zero or over
// kMaxDecodedImageSide.
bool DecodeImage(std::string_view bytes, Image& image);

}  // namespace engine
