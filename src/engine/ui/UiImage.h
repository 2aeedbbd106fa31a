#pragma once
#include <string>

#include "engine/ui/UiGraphic.h"

namespace engine {

enum class UiFill {
    None,
    Horizontal,  // left to right
    Vertical,    // bottom to top
    Radial360    // a full turn from the top centre
};

// A picture (a texture, or part of one) or, without a texture, a solid colour, stretched over
// its rectangle.
class UiImage : public UiGraphic {
  public:
    UiImage() = default;
    explicit UiImage(std::string texture, Color tint = Color::White())
        : texture(std::move(texture)) {
        color = tint;
    }

    std::string texture;  // name known to Textures; empty: solid `color`
    Rect source;          // texture pixels; empty: the whole texture
    // Fits the picture's proportions inside the rectangle, towards the pivot.
    bool preserveAspect = false;
    UiFill fill = UiFill::None;
    float fillAmount = 1;       // 0..1
    bool fillClockwise = true;  // radial fill only

    // Sizes the rectangle to the picture's pixels (one canvas unit per pixel).
    void SetNativeSize();

    void Draw(const UiPlacement& placement, UiDrawContext& context) override;

  private:
    // The picture's pixel size, or none for a solid colour; false when the texture is missing.
    bool PictureSize(Textures& textures, TextureId& id, Vec2& size) const;
    Rect FittedRect(const UiPlacement& placement, Vec2 pictureSize) const;
};

}  // namespace engine
