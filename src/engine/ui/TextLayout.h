#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A text broken into lines and measured in pixels at one font size.
struct TextBlock {
    struct Line {
        std::string text;
        int width = 0;
    };
    std::vector<Line> lines;
    int width = 0;     // the widest line
    int height = 0;    // first line's top to last line's bottom
    int lineStep = 0;  // baseline to baseline

    bool Empty() const { return width <= 0 || height <= 0; }
};

// Breaks at '\n' and, when `wrapWidth` > 0, between words so that lines fit in it (a word wider
// than the whole width keeps a line of its own).
TextBlock LayoutText(TTF_Font* font, const std::string& text, int wrapWidth, float lineSpacing);

// White text on a transparent picture of the block's size plus `outline` pixels on each side;
// lines sit left, centred or right (`align` 0, 0.5 or 1) within the block. The colour comes from
// tinting when drawn. An empty picture when nothing could be drawn.
Image RasterizeText(TTF_Font* font, const TextBlock& block, float align, int outline);

}  // namespace engine
