/*
 * Derives the scale from the screen's size over the reference size, falling back to 1 when either
 * has a side of zero or less.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace engine {

float CanvasScaler::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float byWidth = static_cast<float>(Screen::Width()) / referenceResolution.x;
    const float byHeight = static_cast<float>(Screen::Height()) / referenceResolution.y;
    if (byWidth <= 0 || byHeight <= 0) return 1;
    const float match = Clamp(matchWidthOrHeight, 0, 1);
    // Averaging logarithms lets opposite ratios cancel: scales of 2 and 0.5 at a match of 0.5 give
    // exp2(0) = 1, where a plain average gives 1.25.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), match));
}

}  // namespace engine
