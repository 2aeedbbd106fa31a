#pragma once
// Sampling animations into the local transforms of a skeleton's bones.
#include <vector>

#include "engine/animation/SkeletonData.h"

namespace engine {

struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

// The value of a channel at `time`: held before the first key and after the last.
Vec2 SampleKeys(const std::vector<Keyframe>& keys, float time);

// Every bone at rest.
std::vector<BonePose> RestPose(const SkeletonData& skeleton);
// The same into `pose`, reusing its storage.
void RestPose(const SkeletonData& skeleton, std::vector<BonePose>& pose);

// Overwrites the channels that `animation` keys with their values at `time`, so an animation
// applied later wins where both key the same channel.
void ApplyAnimation(const SkeletonData& skeleton, const AnimationData& animation, float time,
                    std::vector<BonePose>& pose);

// The pose seen in a mirror standing upright at the skeleton's origin.
BonePose Mirrored(const BonePose& pose);

}  // namespace engine
