#pragma once
// Pictures of a skeleton's generated parts, drawn in code with smooth edges.
#include "engine/animation/SkeletonData.h"
#include "engine/render/DrawList.h"

namespace engine {

// The part's shape filling a picture of its size at `pixelsPerUnit` (at most 1024 pixels a
// side), on a transparent background.
Image RasterizePart(const PartData& part, float pixelsPerUnit);

}  // namespace engine
