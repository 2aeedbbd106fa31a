#pragma once
// How the parts of a skeleton are shown: a factory makes one visual per part, and the
// skeleton places each visual after every pose.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/SkeletonData.h"

namespace engine {

class SceneObject;

// Where a part is after a pose.
struct PartPlacement {
    // In the space of the skeleton's own object (the object carrying the SkeletonAnimation).
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    bool flipX = false;
    int sortingOrder = 0;  // the skeleton's base plus the part's place in the draw order
};

class PartVisual {
  public:
    virtual ~PartVisual() = default;
    virtual void Place(const PartPlacement& placement) = 0;
};

// What a factory is given for one part.
struct PartSite {
    SceneObject& skeleton;  // the object carrying the SkeletonAnimation
    SceneObject& slot;      // child of the part's bone, at the part's centre, moved with it
    const PartData& part;
    const std::string& texture;  // name known to the renderer's textures
};

using PartFactory = std::function<std::unique_ptr<PartVisual>(const PartSite& site)>;

// Sprites in the world, on the slots (one skeleton unit is one world unit). The default.
PartFactory WorldPartFactory();
// Interface pictures for a skeleton carried by an interface element: `unitsPerSkeletonUnit`
// canvas units per skeleton unit, drawn in draw order over what the element already holds.
PartFactory UiPartFactory(float unitsPerSkeletonUnit);

}  // namespace engine
