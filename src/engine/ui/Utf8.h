#pragma once
#include <string>
#include <string_view>

namespace engine {

// Code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
