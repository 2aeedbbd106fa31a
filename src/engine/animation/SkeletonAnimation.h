#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/PartVisual.h"
#include "engine/animation/SkeletonData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

namespace engine {

// Shows a skeleton on its object: one child object per bone (parts on slot objects below
// them), posed every frame from the animations playing on its tracks. Higher tracks win over
// lower ones for the bones they move; bones no track moves stay at rest.
class SkeletonAnimation : public Component {
  public:
    // `asset`: see SkeletonData::Load. Parts take sorting orders from `sortingOrder` up, one
    // per part.
    explicit SkeletonAnimation(std::string asset = {}, int sortingOrder = 0,
                               PartFactory factory = WorldPartFactory());
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data, int sortingOrder = 0,
                               PartFactory factory = WorldPartFactory());

    // Seconds of animation per second of scaled game time; 0 holds the pose.
    float timeScale = 1;

    // Builds the bones and parts; called when the object is first active, and before any
    // animation is set. Later calls do nothing. Without usable data it logs an error and
    // the skeleton shows nothing.
    void Initialize();
    bool IsValid() const { return data_ != nullptr; }
    const SkeletonData* Data() const { return data_.get(); }
    const std::string& AssetName() const { return asset_; }

    // Null, with a warning naming the animation, when the skeleton has no such animation;
    // nothing changes then.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animation, bool loop);
    // Queued after the last animation of the track: `delay` seconds after it ends (0: right
    // when it ends; for a loop, when the loop in progress ends).
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animation, bool loop,
                                             float delay);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> CurrentEntry(int track) const;
    // Empty when nothing plays on the track.
    std::string CurrentAnimation(int track) const;
    bool HasAnimation(const std::string& animation);

    int AddListener(AnimationListener listener) { return state_.AddListener(std::move(listener)); }
    void RemoveListener(int id) { state_.RemoveListener(id); }

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int sortingOrder);
    // Mirrors the skeleton about its object's vertical axis (turning it around).
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip);

    // The object of a bone, or null.
    SceneObject* FindBone(const std::string& bone) const;

    // Advances the tracks by `delta` seconds of animation and poses the skeleton.
    void Update(float delta);

  protected:
    void OnCreate() override;
    void OnFrame() override;

  private:
    struct Part {
        Weak<SceneObject> slot;
        std::unique_ptr<PartVisual> visual;
    };

    std::shared_ptr<const AnimationData> Find(const std::string& animation);
    void BuildBones();
    void BuildParts();
    std::string TextureFor(const PartData& part) const;
    void Pose();
    PartPlacement PlacementOf(const SceneObject& slot, int drawIndex) const;

    std::string asset_;
    std::shared_ptr<const SkeletonData> data_;
    PartFactory factory_;
    AnimationState state_;
    std::vector<Weak<SceneObject>> bones_;
    std::vector<Part> parts_;
    std::vector<BonePose> pose_;  // storage of the pose, kept between frames
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool built_ = false;
    bool posePending_ = true;  // something changed that time alone would not show
};

}  // namespace engine
