/*
 * Fits a text into its rectangle and draws it from cached textures, with a shadow and an outline
 * below the fill. Measure turns the placement into pixel sizes and a box, LayoutFor fits the text
 * to them and remembers the result, and TopLeft places the fitted block; Draw and ScreenBounds
 * both go through these three, so they agree. Fitting works in pixels and placing in the element's
 * own units, with the canvas scale converting between them.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTextCache.h"

namespace engine {
namespace {

// Share of the spare width left of the text: 0 for left, 0.5 for centre, 1 for right.
float HorizontalShare(UiAlign a) {
    switch (a) {
        case UiAlign::TopLeft:
        case UiAlign::MiddleLeft:
        case UiAlign::BottomLeft:
            return 0;
        case UiAlign::TopRight:
        case UiAlign::MiddleRight:
        case UiAlign::BottomRight:
            return 1;
        default:
            return 0.5f;
    }
}

// How far down the spare height the text sits: 0 at the top, 1 at the bottom.
float VerticalShare(UiAlign a) {
    switch (a) {
        case UiAlign::TopLeft:
        case UiAlign::TopCenter:
        case UiAlign::TopRight:
            return 0;
        case UiAlign::BottomLeft:
        case UiAlign::BottomCenter:
        case UiAlign::BottomRight:
            return 1;
        default:
            return 0.5f;
    }
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Whole pixels keep glyph edges sharp.
Rect SnapToPixels(Rect r) {
    // The top edge is rounded and the height kept, so the texture is moved but not stretched: y
    // 10.4 with height 20 has its top at 30.4, which becomes 30, and y becomes 10.
    const float top = std::round(r.y + r.height);
    return {std::round(r.x), top - r.height, r.width, r.height};
}

}  // namespace

UiText::Metrics UiText::Measure(const UiPlacement& placement) const {
    Metrics m;
    m.canvasScale = placement.canvasScale > 0 ? placement.canvasScale : 1;
    m.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * m.canvasScale)));
    // Clamping would let a NaN through, so a value that is not finite counts as 1, which forbids
    // shrinking. With a pixel size of 60, a minFontScale of 0.5 allows shrinking to 30.
    const float least = std::isfinite(minFontScale) ? std::clamp(minFontScale, 0.0f, 1.0f) : 1;
    m.leastPixelSize = std::max(1, static_cast<int>(std::lround(m.pixelSize * least)));
    m.outline = std::max(0, static_cast<int>(std::lround(outlineWidth * m.canvasScale)));
    const Rect& r = placement.local;
    m.sideMargin = IsCaption(r.height) ? kCaptionMargin * r.height : 0;
    // A side under one pixel is left free: such a rectangle only places the text.
    auto room = [&m](float units, float margin) {
        const float pixels = units * m.canvasScale;
        // Zero means a free side, so a bounded one stays at 1 or more. A width of 200 units with
        // margin 10, scale 1.5 and an outline of 3 pixels leaves 270 - 6 = 264 pixels.
        return pixels >= 1 ? std::max(1, static_cast<int>((units - 2 * margin) * m.canvasScale) -
                                             2 * m.outline)
                           : 0;
    };
    m.box = {room(r.width, m.sideMargin), room(r.height, 0), wrap, lineSpacing};
    return m;
}

bool UiText::IsCaption(float height) const {
    const UiRect* rect = GetRect();
    // A box for more than a line holds prose, which its box's own padding keeps clear.
    if (!rect || height > kCaptionLines * fontSize) return false;
    if (Object().GetComponent<UiButton>()) return true;
    const SceneObject* parent = Object().Parent();
    if (!parent) return false;
    return parent->GetComponent<UiButton>() ||
           (parent->GetComponent<UiImage>() && rect->anchorMin == Vec2{0, 0} &&
            rect->anchorMax == Vec2{1, 1});
}

const FittedText& UiText::LayoutFor(const Metrics& metrics) const {
    // The metrics leave out the screen position, so moving an element needs no new fit. The
    // returned reference points at the one stored result, which the next refit overwrites.
    if (!fittedOnce_ || metrics != fittedMetrics_ || font != fittedFont_ || text != fittedText_) {
        fitted_ = FitText(font, text, metrics.pixelSize, metrics.leastPixelSize, metrics.box);
        fittedMetrics_ = metrics;
        fittedFont_ = font;
        fittedText_ = text;
        fittedOnce_ = true;
    }
    return fitted_;
}

const FittedText& UiText::Layout() const {
    const UiRect* rect = GetRect();
    return LayoutFor(Measure(rect ? rect->Placement() : UiPlacement{}));
}

float UiText::CanvasScale() const {
    const UiRect* rect = GetRect();
    const float s = rect ? rect->Placement().canvasScale : 1;
    return s > 0 ? s : 1;
}

// Measured at the full font size, so the present rectangle does not limit it; PreferredHeight uses
// the fitted layout instead.
float UiText::PreferredWidth() const {
    const float s = CanvasScale();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    return LayoutText(UiFonts::Get(font, pixelSize), text, 0, lineSpacing).width / s;
}

float UiText::PreferredHeight() const {
    return Layout().block.height / CanvasScale();
}

float UiText::FittedFontSize() const {
    return Layout().pixelSize / CanvasScale();
}

Vec2 UiText::TopLeft(const Rect& r, const Metrics& metrics, const TextBlock& block) const {
    const float s = metrics.canvasScale;
    // Aligned within the room left by the margin and the outline, so neither stands out.
    const float outline = metrics.outline / s;
    const float side = metrics.sideMargin + outline;
    const Vec2 room{r.width - 2 * side, r.height - 2 * outline};
    const Vec2 size{block.width / s, block.height / s};
    // With x -100, width 200, a side of 10 and a text 120 units wide, the spare width is 60;
    // centred, the text starts at -100 + 10 + 30 = -60.
    return {r.x + side + (room.x - size.x) * HorizontalShare(alignment),
            r.y + r.height - outline - (room.y - size.y) * VerticalShare(alignment)};
}

Rect UiText::ScreenBounds() const {
    const UiRect* rect = GetRect();
    if (!rect || text.empty()) return {};
    const UiPlacement placement = rect->Placement();
    const Metrics metrics = Measure(placement);
    const TextBlock& block = LayoutFor(metrics).block;
    if (block.Empty()) return {};
    const float s = metrics.canvasScale;
    const float margin = metrics.outline / s;
    const Vec2 topLeft = TopLeft(placement.local, metrics, block);
    const Rect local{topLeft.x - margin, topLeft.y - block.height / s - margin,
                     block.width / s + 2 * margin, block.height / s + 2 * margin};
    return placement.ToScreen(local);
}

void UiText::Draw(const UiPlacement& placement, UiDrawContext& context) {
    const Color tint = DrawColor();
    if (tint.a <= 0 || text.empty()) return;
    const Metrics metrics = Measure(placement);
    const FittedText& fitted = LayoutFor(metrics);
    if (fitted.block.Empty()) return;
    const DrawPass pass{placement, context, metrics, fitted,
                        TopLeft(placement.local, metrics, fitted.block)};
    // Shadow and outline have their own colours, so they take the state tint but not `color`.
    const Color state = StateTint();
    if ((shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor.a > 0)
        DrawLayer(pass, {0, shadowOffset, Times(shadowColor, state)});
    if (metrics.outline > 0 && outlineColor.a > 0)
        DrawLayer(pass, {metrics.outline, {}, Times(outlineColor, state)});
    DrawLayer(pass, {0, {}, tint});
}

void UiText::DrawLayer(const DrawPass& pass, const Layer& layer) const {
    // The outline width is part of the key, so the shadow and the fill, both 0, share one texture.
    const UiTextCache::KeyView key{
        font,        pass.fitted.pixelSize,      layer.outline, pass.fitted.wrapWidth,
        lineSpacing, HorizontalShare(alignment), text};
    const TextureInfo& texture =
        pass.context.texts.Get(key, pass.fitted.block, pass.context.textures);
    if (texture.id == kNoTexture) return;
    const float s = pass.metrics.canvasScale;
    const float margin = layer.outline / s;
    const Vec2 size{texture.width / s, texture.height / s};
    // An outlined texture is larger by the outline on each side, so it starts that much further
    // left and up to keep its glyphs under the fill.
    const Vec2 topLeft = pass.topLeft + layer.offset + Vec2{-margin, margin};
    DrawCommand command;
    command.texture = texture.id;
    command.color = layer.tint;
    command.flipX = pass.placement.scale.x < 0;
    command.flipY = pass.placement.scale.y < 0;
    const Rect local{topLeft.x, topLeft.y - size.y, size.x, size.y};
    pass.context.Add(command, SnapToPixels(pass.placement.ToScreen(local)));
}

}  // namespace engine
