/*
 * Draws a picture, or a plain coloured rectangle when no texture is named, as one quad. Draw gets
 * the picture's size, fits it into the placement, trims the area and the texture part by the fill
 * amount, and hands the result to the context in screen pixels. SetNativeSize uses the same size
 * lookup to set the UiRect.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Leaves the rectangle as it is unless there is a texture and a running engine to load it. One
// texture pixel becomes one canvas unit.
void UiImage::SetNativeSize() {
    UiRect* rect = GetRect();
    if (!rect || texture.empty() || !Engine::HasCurrent()) return;
    TextureId id = kNoTexture;
    Vec2 size;
    if (!PictureSize(Engine::Current().GetRenderer().GetTextures(), id, size)) return;
    rect->SetSize(size);
}

// An empty name succeeds and leaves id and size untouched, which means a plain rectangle. False
// means that the named texture is not available, and callers then stop.
bool UiImage::PictureSize(Textures& textures, TextureId& id, Vec2& size) const {
    if (texture.empty()) return true;
    const TextureInfo& info = textures.Get(texture);
    if (info.id == kNoTexture) return false;
    id = info.id;
    size = source.width > 0 && source.height > 0
               ? Vec2{source.width, source.height}
               : Vec2{static_cast<float>(info.width), static_cast<float>(info.height)};
    return true;
}

Rect UiImage::FittedRect(const UiPlacement& placement, Vec2 pictureSize) const {
    Rect r = placement.local;
    // Sizes of zero or less are returned unfitted, as they would be divisors below.
    if (!preserveAspect || pictureSize.x <= 0 || pictureSize.y <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    // The smaller ratio keeps the whole picture inside: 50 x 50 in a 200 x 100 area gives min(4,
    // 2) = 2, so 100 x 100. With a central pivot, half of the 100 spare units goes to the left.
    const float fit = std::min(r.width / pictureSize.x, r.height / pictureSize.y);
    const Vec2 size = pictureSize * fit;
    // The spare room is shared out around the pivot, which sits at the local origin.
    const float pivotX = -r.x / r.width, pivotY = -r.y / r.height;
    return {r.x + (r.width - size.x) * pivotX, r.y + (r.height - size.y) * pivotY, size.x, size.y};
}

void UiImage::Draw(const UiPlacement& placement, UiDrawContext& context) {
    const Color tint = DrawColor();
    const float amount = Clamp(fillAmount, 0, 1);
    if (tint.a <= 0 || (fill != UiFill::None && amount <= 0)) return;
    TextureId id = kNoTexture;
    Vec2 pictureSize;
    if (!PictureSize(context.textures, id, pictureSize)) return;

    Rect area = FittedRect(placement, pictureSize);
    Rect from =
        source.width > 0 && source.height > 0 ? source : Rect{0, 0, pictureSize.x, pictureSize.y};
    DrawCommand command;
    command.texture = id;
    command.color = tint;
    command.flipX = placement.scale.x < 0;
    command.flipY = placement.scale.y < 0;
    // Area and texture part shrink by the same share, so the picture is cut off rather than
    // squeezed.
    if (fill == UiFill::Horizontal) {
        area.width *= amount;
        from.width *= amount;
    } else if (fill == UiFill::Vertical) {
        // Texture rows run top to bottom, so the kept bottom part starts lower in the texture.
        area.height *= amount;
        // Must come before the height shrinks, as it needs the full height: 100 rows at an amount
        // of 0.25 start at row 75 and keep 25.
        from.y += from.height * (1 - amount);
        from.height *= amount;
    } else if (fill == UiFill::Radial360 && amount < 1) {
        // A full circle is drawn as an ordinary quad, without the radial setting.
        command.radial = RadialFill{amount, fillClockwise};
    }
    // A plain rectangle has no texture to take a part from, so the command keeps its default
    // source.
    if (id != kNoTexture) command.source = from;
    context.Add(command, placement.ToScreen(area));
}

}  // namespace engine
