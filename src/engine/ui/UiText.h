#pragma once
#include <string>

#include "engine/ui/TextFit.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

enum class UiAlign {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// A UTF-8 text in a TrueType face, laid out inside its rectangle. Sizes are canvas units; the
// text is drawn at the canvas's pixel size (the element's own scale only stretches the picture).
// A text too large for its rectangle is drawn smaller, down to `minFontScale` of its size, before
// its lines are broken between words; one that fits nowhere overflows rather than being cut.
// A caption (a one-line text of a button, or laid over the whole of a picture) keeps clear of its
// sides. The fit is
// worked out again only when the text, its font, its size or its rectangle changes.
class UiText : public UiGraphic {
  public:
    UiText() = default;
    explicit UiText(std::string text, float fontSize = 40,
                    UiAlign alignment = UiAlign::MiddleCenter)
        : text(std::move(text)), fontSize(fontSize), alignment(alignment) {}

    std::string text;
    std::string font = UiFonts::kRegular;
    float fontSize = 40;
    UiAlign alignment = UiAlign::MiddleCenter;
    bool wrap = true;  // break lines to the rectangle's width
    float lineSpacing = 1;
    float minFontScale = 0.6f;
    // Drawn behind the text: an outline of `outlineWidth` units, and a copy moved by
    // `shadowOffset` units (y up); zero turns either off.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset;
    Color shadowColor{0, 0, 0, 0.5f};

    // Share of its height a caption keeps clear at the left and right, where the rounded ends
    // and the border of a button or a bar are.
    static constexpr float kCaptionMargin = 0.3f;
    // A caption's box is under this many times its font size tall: room for one line.
    static constexpr float kCaptionLines = 3;

    // Size of the text in canvas units: the widest line at `fontSize` without wrapping, and the
    // height as fitted to the present rectangle.
    float PreferredWidth() const;
    float PreferredHeight() const;
    int LineCount() const { return static_cast<int>(Layout().block.lines.size()); }
    // The size the text is drawn at after fitting, in canvas units.
    float FittedFontSize() const;
    // Where the fitted text and its outline land on the screen, in pixels (bottom-left origin);
    // empty when it draws nothing.
    Rect ScreenBounds() const;
    // Whether the face has a glyph for every character of the text.
    bool HasAllGlyphs() const { return UiFonts::ProvidesAll(font, text); }

    void Draw(const UiPlacement& placement, UiDrawContext& context) override;

  private:
    struct Metrics {
        float canvasScale = 1;
        int pixelSize = 1;
        int leastPixelSize = 1;
        int outline = 0;
        float sideMargin = 0;  // units kept clear at the left and right
        TextBox box;

        bool operator==(const Metrics&) const = default;
    };

    Metrics Measure(const UiPlacement& placement) const;
    // A one-line text of a button, or one stretched over a picture (a title bar, a badge).
    bool IsCaption(float height) const;
    const FittedText& LayoutFor(const Metrics& metrics) const;
    const FittedText& Layout() const;
    // The fitted block's top-left corner in the rectangle's local units.
    Vec2 TopLeft(const Rect& local, const Metrics& metrics, const TextBlock& block) const;
    float CanvasScale() const;
    // One text picture drawn over the rectangle: the face, its outline or its shadow.
    struct Layer {
        int outline = 0;
        Vec2 offset;
        Color tint;
    };
    struct DrawPass {
        const UiPlacement& placement;
        UiDrawContext& context;
        const Metrics& metrics;
        const FittedText& fitted;
        Vec2 topLeft;  // the block's top-left corner in local units
    };
    void DrawLayer(const DrawPass& pass, const Layer& layer) const;

    // The last fit, kept while nothing it depends on changes.
    mutable FittedText fitted_;
    mutable Metrics fittedMetrics_;
    mutable std::string fittedFont_;
    mutable std::string fittedText_;
    mutable bool fittedOnce_ = false;
};

}  // namespace engine
