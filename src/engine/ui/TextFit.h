#pragma once
#include <string>

#include "engine/ui/TextLayout.h"

namespace engine {

// What a text is fitted to, in pixels. A width or height of 0 leaves that side free.
struct TextBox {
    int width = 0;
    int height = 0;
    bool wrap = true;  // lines may be broken between words
    float lineSpacing = 1;

    bool operator==(const TextBox&) const = default;
};

// A text laid out at the size it is drawn at; `wrapWidth` is 0 when only '\n' breaks lines.
struct FittedText {
    TextBlock block;
    int pixelSize = 0;
    int wrapWidth = 0;
};

// Lays a text out in `box` at `pixelSize` when it fits there on its own lines; in a box with
// room for more lines than that, broken between words at `pixelSize` when that fits; otherwise
// at the largest size down to `leastPixelSize` at which its lines fit, and only then broken
// between words, at the largest size from `pixelSize` down to `leastPixelSize` at which no word
// and no line stands out of the box. A text that fits nowhere is laid out at the least size.
FittedText FitText(const std::string& font, const std::string& text, int pixelSize,
                   int leastPixelSize, const TextBox& box);

}  // namespace engine
