#pragma once
#include <cstdint>

// What showing a panel does to the panel currently on top of the stack.
enum class ShowType : int32_t {
    NotHide = 0,          // stays visible under the new panel
    DissmissCurrent = 1,  // popped and hidden
    PauseCurrent = 2,     // hidden, kept on the stack, shown again when the new one goes
    Duplicate = 3,        // as NotHide; a panel already on the stack is shown as a second copy
};
