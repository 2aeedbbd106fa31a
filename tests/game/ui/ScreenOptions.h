#pragma once
#include "engine/testing/Harness.h"

namespace popup_test {

// A harness set up for a screen of that size.
inline engine::testing::HarnessOptions ScreenOptions(int width, int height, int safeTop = 0) {
    engine::testing::HarnessOptions options;
    options.width = width;
    options.height = height;
    options.safeTop = safeTop;
    return options;
}

}  // namespace popup_test
