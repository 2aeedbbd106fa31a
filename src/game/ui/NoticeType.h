#pragma once
#include <cstdint>

// How a transient notice is coloured.
enum class NoticeType : int32_t {
    Error = 0,
    Info = 1,
};
