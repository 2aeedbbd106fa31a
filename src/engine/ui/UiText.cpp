/*
 * Lays text out in screen pixels and draws it as textured rectangles placed in canvas units.
 * Measure turns the font size and width into pixels, LayoutFor keeps the latest layout until one
 * of its inputs changes, and Draw aligns that block and hands up to three layers to DrawLayer,
 * which fetches their textures from the shared text cache. Lengths are divided by the canvas scale
 * on the way back, so glyphs are made at the size the canvas shows them.
 */
#include "engine/ui/UiText.h"

#include <cmath>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTextCache.h"

namespace engine {
namespace {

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
    // Rounds the top edge, not the bottom, and keeps the height: y 10.3 with height 20.5 has its
    // top at 30.8, which becomes 31, so y becomes 10.5.
    const float top = std::round(r.y + r.height);
    return {std::round(r.x), top - r.height, r.width, r.height};
}

}  // namespace

// At a canvas scale of 1.5, font size 24 becomes 36 pixels and a width of 200 wraps at 300; a wrap
// width of 0 means no wrapping. The element's own scale is left out, so a pressed look stretches
// the finished texture and needs no new layout.
UiText::Metrics UiText::Measure(const UiPlacement& placement) const {
    Metrics m;
    m.canvasScale = placement.canvasScale > 0 ? placement.canvasScale : 1;
    m.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * m.canvasScale)));
    const float width = placement.local.width * m.canvasScale;
    m.wrapWidth = wrap && width >= 1 ? static_cast<int>(width) : 0;
    return m;
}

const TextBlock& UiText::LayoutFor(const Metrics& metrics) const {
    // The outline and alignment fields stay 0, as neither goes into LayoutText. A call with
    // another key replaces `layout_`, and with it the content of a reference returned earlier.
    const UiTextCache::KeyView key{font, metrics.pixelSize, 0, metrics.wrapWidth, lineSpacing, 0,
                                   text};
    if (key != layoutKey_.View()) {
        layout_ =
            LayoutText(UiFonts::Get(font, metrics.pixelSize), text, metrics.wrapWidth, lineSpacing);
        layoutKey_ = UiTextCache::Key(key);
    }
    return layout_;
}

const TextBlock& UiText::Layout() const {
    const UiRect* rect = GetRect();
    return LayoutFor(Measure(rect ? rect->Placement() : UiPlacement{}));
}

float UiText::CanvasScale() const {
    const UiRect* rect = GetRect();
    const float s = rect ? rect->Placement().canvasScale : 1;
    return s > 0 ? s : 1;
}

float UiText::PreferredWidth() const {
    const float s = CanvasScale();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    // Calls LayoutText directly with no wrap width, so the layout kept for drawing is not
    // displaced; the price is a new layout at each call.
    return LayoutText(UiFonts::Get(font, pixelSize), text, 0, lineSpacing).width / s;
}

float UiText::PreferredHeight() const {
    // Depends on the present width when wrapping is on, so set the width before asking for the
    // height.
    return Layout().height / CanvasScale();
}

void UiText::Draw(const UiPlacement& placement, UiDrawContext& context) {
    const Color tint = DrawColor();
    if (tint.a <= 0 || text.empty()) return;
    const Metrics metrics = Measure(placement);
    const TextBlock& block = LayoutFor(metrics);
    if (block.Empty()) return;
    const float s = metrics.canvasScale;
    const Rect& r = placement.local;
    const Vec2 size{block.width / s, block.height / s};
    // The spare space is shared out by alignment: a text 120 wide in a rectangle of 200 starts 40
    // in when centred and 80 in when aligned right. With y up, the vertical share is taken off the
    // top edge.
    const Vec2 topLeft{r.x + (r.width - size.x) * HorizontalShare(alignment),
                       r.y + r.height - (r.height - size.y) * VerticalShare(alignment)};
    const DrawPass pass{placement, context, metrics, block, topLeft};
    const Color state = StateTint();
    // Shadow, outline and fill are added in this order because later commands cover earlier ones.
    if ((shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor.a > 0)
        DrawLayer(pass, {0, shadowOffset, Times(shadowColor, state)});
    // Rounded to whole pixels, so a width of 0.3 at scale 1 gives 0 and no outline is drawn.
    const int outline = static_cast<int>(std::lround(outlineWidth * s));
    if (outline > 0 && outlineColor.a > 0)
        DrawLayer(pass, {outline, {}, Times(outlineColor, state)});
    DrawLayer(pass, {0, {}, tint});
}

void UiText::DrawLayer(const DrawPass& pass, const Layer& layer) const {
    const UiTextCache::KeyView key{
        font,        pass.metrics.pixelSize,     layer.outline, pass.metrics.wrapWidth,
        lineSpacing, HorizontalShare(alignment), text};
    const TextureInfo& texture = pass.context.texts.Get(key, pass.block, pass.context.textures);
    if (texture.id == kNoTexture) return;
    const float s = pass.metrics.canvasScale;
    // The outlined texture starts further up and left by its border, so that its glyphs lie under
    // those of the fill: 3 pixels at scale 1.5 are 2 units.
    const float margin = layer.outline / s;
    const Vec2 size{texture.width / s, texture.height / s};
    const Vec2 topLeft = pass.topLeft + layer.offset + Vec2{-margin, margin};
    DrawCommand command;
    command.texture = texture.id;
    command.color = layer.tint;
    // ToScreen returns a positive size even for a mirrored scale, so the mirroring has to travel
    // in these flags.
    command.flipX = pass.placement.scale.x < 0;
    command.flipY = pass.placement.scale.y < 0;
    const Rect local{topLeft.x, topLeft.y - size.y, size.x, size.y};
    pass.context.Add(command, SnapToPixels(pass.placement.ToScreen(local)));
}

}  // namespace engine
