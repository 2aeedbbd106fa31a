#pragma once
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTextCache.h"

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
// text is drawn at the canvas's pixel size (the element's own scale only stretches the picture),
// and overflows its rectangle rather than being cut.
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
    // Drawn behind the text: an outline of `outlineWidth` units, and a copy moved by
    // `shadowOffset` units (y up); zero turns either off.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset;
    Color shadowColor{0, 0, 0, 0.5f};

    // Size of the text in canvas units: the widest line without wrapping, and the height with
    // wrapping at the present width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    int LineCount() const { return static_cast<int>(Layout().lines.size()); }
    // Whether the face has a glyph for every character of the text.
    bool HasAllGlyphs() const { return UiFonts::ProvidesAll(font, text); }

    void Draw(const UiPlacement& placement, UiDrawContext& context) override;

  private:
    struct Metrics {
        float canvasScale = 1;
        int pixelSize = 1;
        int wrapWidth = 0;
    };

    Metrics Measure(const UiPlacement& placement) const;
    const TextBlock& LayoutFor(const Metrics& metrics) const;
    const TextBlock& Layout() const;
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
        const TextBlock& block;
        Vec2 topLeft;  // the block's top-left corner in local units
    };
    void DrawLayer(const DrawPass& pass, const Layer& layer) const;

    // The last layout, kept while nothing it depends on changes.
    mutable TextBlock layout_;
    mutable UiTextCache::Key layoutKey_;
};

}  // namespace engine
