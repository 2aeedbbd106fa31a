/*
 * Samples keyframed curves and writes the results into a pose with one entry per bone. RestPose
 * gives the pose the size that ApplyAnimation relies on when it indexes by bone. Keyed values are
 * combined with the skeleton's rest values, not with what the pose held, so applying an animation
 * twice does not add up.
 */
#include "engine/animation/AnimationPose.h"

#include <algorithm>

namespace engine {
namespace {

// Maps progress within a span to a blend factor: at 0.25 Smooth gives 0.0625 * 2.5 = 0.15625,
// while Step stays at 0 and so holds the earlier key's value.
float Shape(Curve curve, float t) {
    switch (curve) {
        case Curve::Linear:
            return t;
        case Curve::Smooth:
            return t * t * (3 - 2 * t);
        case Curve::Step:
            return 0;
    }
    return t;
}

}  // namespace

Vec2 SampleKeys(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Keys must be sorted by time. The returns above leave time strictly between the first and
    // last key, so next is neither the beginning nor the end.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1;
    return Vec2::Lerp(a.value, b.value, Shape(a.curve, t));
}

std::vector<BonePose> RestPose(const SkeletonData& skeleton) {
    std::vector<BonePose> pose;
    RestPose(skeleton, pose);
    return pose;
}

void RestPose(const SkeletonData& skeleton, std::vector<BonePose>& pose) {
    pose.clear();
    pose.reserve(skeleton.bones.size());
    for (const BoneData& bone : skeleton.bones)
        pose.push_back({bone.position, bone.rotation, bone.scale});
}

void ApplyAnimation(const SkeletonData& skeleton, const AnimationData& animation, float time,
                    std::vector<BonePose>& pose) {
    for (const BoneTimeline& timeline : animation.bones) {
        const BoneData& rest = skeleton.bones[timeline.bone];
        BonePose& bone = pose[timeline.bone];
        if (!timeline.translate.empty())
            bone.position = rest.position + SampleKeys(timeline.translate, time);
        // Rotation keys carry their angle in x.
        if (!timeline.rotate.empty())
            bone.rotation = rest.rotation + SampleKeys(timeline.rotate, time).x;
        if (!timeline.scale.empty()) {
            // Scale multiplies the rest value where position and rotation add to it: rest 2 with
            // factor 1.5 gives 3.
            const Vec2 factor = SampleKeys(timeline.scale, time);
            bone.scale = {rest.scale.x * factor.x, rest.scale.y * factor.y};
        }
    }
}

// Flipping x reverses the sense of rotation, so the angle changes sign too.
BonePose Mirrored(const BonePose& pose) {
    return {{-pose.position.x, pose.position.y}, -pose.rotation, pose.scale};
}

}  // namespace engine
