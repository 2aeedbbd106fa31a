/*
 * Supplies the two ways of showing a skeleton's parts, as sprites in the world or as interface
 * pictures. Each factory function returns a callable that adds the drawing components for one part
 * and wraps them in a visual, whose Place is then called after every pose. The visuals hold weak
 * references and do nothing once their components are gone.
 */
#include <cmath>

#include "engine/animation/PartVisual.h"
#include "engine/animation/UiPartImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// The slot already follows its bone through the scene tree; only the drawing settings change.
class WorldPart : public PartVisual {
  public:
    explicit WorldPart(SpriteRenderer& sprite) : sprite_(&sprite) {}

    void Place(const PartPlacement& placement) override {
        if (!sprite_) return;
        sprite_->sortingOrder = placement.sortingOrder;
        sprite_->flipX = placement.flipX;
    }

  private:
    Weak<SpriteRenderer> sprite_;
};

// Interface rectangles ignore the scene tree's positions, so the part is placed from the pose.
class UiPart : public PartVisual {
  public:
    UiPart(UiRect& rect, UiPartImage& image, Vec2 size, float units)
        : rect_(&rect), image_(&image), size_(size), units_(units) {}

    void Place(const PartPlacement& placement) override {
        if (!rect_ || !image_) return;
        // Position and size are both turned into canvas units: at 50 units, a part at (2, 1) lands
        // at (100, 50).
        rect_->anchoredPosition = placement.position * units_;
        rect_->sizeDelta = size_ * units_;
        rect_->Object().SetLocalScale({std::abs(placement.scale.x), std::abs(placement.scale.y)});
        image_->rotation = placement.rotation;
        // A negative x scale is shown as a flip, since the object gets only absolute scales. Two
        // mirrorings cancel out: flipX together with a scale of -1 draws the picture unflipped.
        image_->flipX = placement.flipX != (placement.scale.x < 0);
    }

  private:
    Weak<UiRect> rect_;
    Weak<UiPartImage> image_;
    Vec2 size_;
    float units_;
};

}  // namespace

PartFactory WorldPartFactory() {
    return [](const PartSite& site) -> std::unique_ptr<PartVisual> {
        auto* sprite = site.slot.AddComponent<SpriteRenderer>(site.texture, site.part.size);
        // Generated shapes have their colour painted in by RasterizePart, so only Texture parts
        // take it here.
        if (site.part.shape == PartShape::Texture) sprite->color = site.part.color;
        return std::make_unique<WorldPart>(*sprite);
    };
}

PartFactory UiPartFactory(float unitsPerSkeletonUnit) {
    return [unitsPerSkeletonUnit](const PartSite& site) -> std::unique_ptr<PartVisual> {
        // Created directly under the skeleton's object, not under the slot, because Place gives
        // positions in that object's space. UiPart ignores the sorting order it is given.
        SceneObject& object = site.skeleton.GetWorld().CreateObject(site.part.name, &site.skeleton);
        auto* rect = object.AddComponent<UiRect>();
        auto* image = object.AddComponent<UiPartImage>(site.texture);
        if (site.part.shape == PartShape::Texture) image->color = site.part.color;
        return std::make_unique<UiPart>(*rect, *image, site.part.size, unitsPerSkeletonUnit);
    };
}

}  // namespace engine
