/*
 * Turns text into pixels in two steps: LayoutText breaks it into measured lines, then
 * RasterizeText draws those lines into one RGBA image whose alpha holds the coverage. The block
 * carries the line widths and step from the first to the second. RasterizeText adds the outline as
 * a margin around the block's size, so the block is to be measured with a font that has no outline
 * of its own.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A failed measurement counts as 0, so such a text does not force a line break.
int WidthOf(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Gives one part more than there are separators, hence at least one: "a\n\nb" becomes "a", "" and
// "b". The empty parts keep blank lines in the layout.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Greedy filling: each line takes words while the line still fits.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
                   std::vector<TextBlock::Line>& out) {
    std::string line;
    // Two spaces in a row yield an empty word, which puts the second space back when joined.
    // Spaces at the start of a line vanish, because a word replaces an empty line without a
    // separator.
    for (const std::string& word : SplitKeepingEmpty(paragraph, ' ')) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The test for an empty line lets an overlong word in; without it an empty line would be
        // written before that word.
        if (!line.empty() && WidthOf(font, candidate) > wrapWidth) {
            out.push_back({line, WidthOf(font, line)});
            line = word;
        } else {
            line = candidate;
        }
    }
    // Runs even when the line is empty, so a blank paragraph still takes up one line.
    out.push_back({line, WidthOf(font, line)});
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Keeps the stronger coverage where lines overlap; the colour stays white everywhere so that
// filtering at glyph edges never darkens the tint.
void Stamp(Image& image, const SDL_Surface& line, int left, int top) {
    for (int y = 0; y < line.h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= image.height) continue;
        // Rows are pitch bytes apart, which may exceed width * 4. The bytes of RGBA32 lie in the
        // order R, G, B, A, so alpha is at offset 3.
        const auto* row = static_cast<const uint8_t*>(line.pixels) + y * line.pitch;
        for (int x = 0; x < line.w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= image.width) continue;
            uint8_t& alpha = image.At(tx, ty)[3];
            alpha = std::max(alpha, row[x * 4 + 3]);
        }
    }
}

}  // namespace

TextBlock LayoutText(TTF_Font* font, const std::string& text, int wrapWidth, float lineSpacing) {
    TextBlock block;
    if (!font || text.empty()) return block;
    for (const std::string& paragraph : SplitKeepingEmpty(text, '\n')) {
        if (wrapWidth > 0) {
            WrapParagraph(font, paragraph, wrapWidth, block.lines);
        } else {
            block.lines.push_back({paragraph, WidthOf(font, paragraph)});
        }
    }
    for (const auto& line : block.lines) block.width = std::max(block.width, line.width);
    // At least 1 pixel, so a tiny or negative spacing cannot stack or reverse the lines. A line
    // skip of 20 with a spacing of 1.2 gives 24.
    block.lineStep =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    // The split yields at least one line, so the unsigned size() - 1 cannot wrap around. Three
    // lines with a step of 24 and a font height of 22 give 48 + 22 = 70.
    block.height = block.lineStep * static_cast<int>(block.lines.size() - 1) + TTF_FontHeight(font);
    return block;
}

Image RasterizeText(TTF_Font* font, const TextBlock& block, float align, int outline) {
    Image image;
    if (!font || block.Empty()) return image;
    image.width = block.width + 2 * outline;
    image.height = block.height + 2 * outline;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    // Clears every fourth byte, the alpha, and leaves the colour white.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextBlock::Line& line = block.lines[i];
        // A blank line needs no drawing, and its index still moves the later lines down.
        if (line.text.empty()) continue;
        Surface drawn(TTF_RenderUTF8_Blended(font, line.text.c_str(), white));
        // Stamp reads four bytes per pixel in RGBA order, so the rendered surface is converted
        // first. A failed render passes null on and ends in the same warning as a failed
        // conversion.
        Surface rgba(drawn ? SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0)
                           : nullptr);
        if (!rgba) {
            LogWarning("[UI] Cannot draw the text \"{}\": {}", line.text, TTF_GetError());
            continue;
        }
        // Outlined glyphs grow by the outline on each side; the outline is already in the margin.
        const int left = static_cast<int>(std::lround((block.width - line.width) * align));
        const int top = static_cast<int>(i) * block.lineStep;
        Stamp(image, *rgba, left, top);
    }
    return image;
}

}  // namespace engine
