#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

bool Fits(const TextBlock& block, const TextBox& box) {
    return (box.width <= 0 || block.width <= box.width) &&
           (box.height <= 0 || block.height <= box.height);
}

bool HasRoomForMoreLines(const TextBlock& block, const TextBox& box) {
    return box.height > 0 && block.lineStep > 0 && box.height >= block.height + block.lineStep;
}

// The share of its size a block overflowing the box should try next. A line's width follows
// the size; a wrapped text's height follows roughly its square (more lines, each taller).
float NextShare(const TextBlock& block, const TextBox& box, bool wrapped) {
    float share = 1;
    if (box.width > 0 && block.width > box.width)
        share = std::min(share, static_cast<float>(box.width) / block.width);
    if (box.height > 0 && block.height > box.height) {
        const float tall = static_cast<float>(box.height) / block.height;
        share = std::min(share, wrapped ? std::sqrt(tall) : tall);
    }
    return share;
}

class Fitting {
  public:
    Fitting(const std::string& font, const std::string& text, const TextBox& box)
        : font_(font), text_(text), box_(box) {}

    FittedText At(int pixelSize, int wrapWidth) const {
        return {LayoutText(UiFonts::Get(font_, pixelSize), text_, wrapWidth, box_.lineSpacing),
                pixelSize, wrapWidth};
    }

    // The first size from `from` down to `least` that fits, each guessed from how far the last
    // one overflowed, so that a fit takes a few layouts rather than one per size.
    std::optional<FittedText> Shrink(int from, int least, int wrapWidth) const {
        for (int size = from;;) {
            FittedText fitted = At(size, wrapWidth);
            if (Fits(fitted.block, box_)) return fitted;
            if (size <= least) return std::nullopt;
            const float share = NextShare(fitted.block, box_, wrapWidth > 0);
            size = std::clamp(static_cast<int>(std::floor(size * share)), least, size - 1);
        }
    }

    bool CanWrap() const { return box_.wrap && box_.width > 0; }
    int WrapWidth() const { return CanWrap() ? box_.width : 0; }

  private:
    const std::string& font_;
    const std::string& text_;
    const TextBox& box_;
};

}  // namespace

FittedText FitText(const std::string& font, const std::string& text, int pixelSize,
                   int leastPixelSize, const TextBox& box) {
    const Fitting fitting(font, text, box);
    pixelSize = std::max(1, pixelSize);
    const int least = std::clamp(leastPixelSize, 1, pixelSize);
    FittedText natural = fitting.At(pixelSize, 0);
    if (Fits(natural.block, box)) return natural;
    // A box with room for more lines than the text has holds sentences: they read best wrapped
    // at their own size, as long as that fits.
    if (fitting.CanWrap() && HasRoomForMoreLines(natural.block, box)) {
        FittedText wrapped = fitting.At(pixelSize, fitting.WrapWidth());
        if (Fits(wrapped.block, box)) return wrapped;
    }
    if (pixelSize > least) {
        const float share = NextShare(natural.block, box, false);
        const int guess =
            std::clamp(static_cast<int>(std::floor(pixelSize * share)), least, pixelSize - 1);
        if (auto smaller = fitting.Shrink(guess, least, 0)) return *smaller;
    }
    if (fitting.CanWrap())
        if (auto wrapped = fitting.Shrink(pixelSize, least, fitting.WrapWidth())) return *wrapped;
    return fitting.At(least, fitting.WrapWidth());
}

}  // namespace engine
