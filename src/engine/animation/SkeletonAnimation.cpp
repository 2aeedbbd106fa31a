/*
 * Turns skeleton data into scene objects and keeps them posed. Initialize loads the data if needed
 * and builds bones, then parts; after that each frame advances the tracks and writes the blended
 * pose to the bones, the slots and the part visuals, in that order. Changes that must show even
 * while time stands still set posePending_, which makes the next Update pose without advancing.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/animation/ShapeRaster.h"
#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::string asset, int sortingOrder, PartFactory factory)
    : asset_(std::move(asset)), factory_(std::move(factory)), sortingOrder_(sortingOrder) {}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, int sortingOrder,
                                     PartFactory factory)
    : asset_(data ? data->name : std::string()),
      data_(std::move(data)),
      factory_(std::move(factory)),
      sortingOrder_(sortingOrder) {}

void SkeletonAnimation::OnCreate() {
    Initialize();
}

void SkeletonAnimation::OnFrame() {
    Update(Time::DeltaTime() * timeScale);
}

void SkeletonAnimation::Initialize() {
    if (built_) return;
    // Set before loading, so a failed load is reported once and not tried again.
    built_ = true;
    if (!data_ && !asset_.empty()) data_ = SkeletonData::Load(asset_);
    if (!data_) {
        LogError("[SkeletonAnimation] {} has no skeleton to show ({})", Object().Name(),
                 asset_.empty() ? "no asset given" : asset_);
        return;
    }
    // Entries copy this when they are created, so it must be set first; Find calls Initialize
    // before any animation reaches the tracks.
    state_.defaultMix = data_->defaultMix;
    BuildBones();
    BuildParts();
    // Shows the rest pose at once, without waiting for the first update.
    Pose();
}

void SkeletonAnimation::BuildBones() {
    World& world = Object().GetWorld();
    for (const BoneData& bone : data_->bones) {
        // Parents must come before their children in the data, because the parent's object is
        // looked up among those already built. A negative parent hangs the bone on the skeleton's
        // own object.
        SceneObject* parent = bone.parent >= 0 ? bones_[bone.parent].Get() : &Object();
        bones_.emplace_back(&world.CreateObject(bone.name, parent));
    }
}

void SkeletonAnimation::BuildParts() {
    World& world = Object().GetWorld();
    for (const PartData& part : data_->parts) {
        SceneObject& slot = world.CreateObject(part.name, bones_[part.bone].Get());
        const std::string texture = TextureFor(part);
        // The site refers to a local string and to the part data, so a factory that needs the
        // texture name later must copy it. With an empty factory the slot is still built, only
        // without a visual.
        auto visual = factory_ ? factory_({Object(), slot, part, texture}) : nullptr;
        // Added even without a visual, so that indices here match those of the data's parts; Pose
        // relies on that.
        parts_.push_back({&slot, std::move(visual)});
    }
}

// Generated shapes are drawn on first use and shared by every copy of the skeleton.
std::string SkeletonAnimation::TextureFor(const PartData& part) const {
    if (part.shape == PartShape::Texture) return part.texture;
    const std::string name = "skeleton/" + data_->name + "/" + part.name;
    if (Engine::HasCurrent()) {
        Textures& textures = Engine::Current().GetRenderer().GetTextures();
        if (!textures.Has(name))
            textures.RegisterGenerator(
                name, [part, ppu = data_->pixelsPerUnit] { return RasterizePart(part, ppu); });
    }
    return name;
}

// Every route to an animation passes here, which is why one can be set before the object has been
// active.
std::shared_ptr<const AnimationData> SkeletonAnimation::Find(const std::string& animation) {
    Initialize();
    if (!data_) return nullptr;
    const AnimationData* found = data_->FindAnimation(animation);
    if (!found) {
        LogWarning("[SkeletonAnimation] Animation {} not found in skeleton {} ({})", animation,
                   asset_, Object().Name());
        return nullptr;
    }
    // Entries keep the skeleton's data alive for as long as they hold its animation.
    return std::shared_ptr<const AnimationData>(data_, found);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& animation,
                                                            bool loop) {
    auto found = Find(animation);
    if (!found) return nullptr;
    // Set before the call, because ending the old entry runs callbacks that may destroy this
    // component; no member is touched afterwards.
    posePending_ = true;
    return state_.SetAnimation(track, std::move(found), loop);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& animation,
                                                            bool loop, float delay) {
    auto found = Find(animation);
    if (!found) return nullptr;
    posePending_ = true;
    return state_.AddAnimation(track, std::move(found), loop, delay);
}

void SkeletonAnimation::ClearTrack(int track) {
    posePending_ = true;
    state_.ClearTrack(track);
}

void SkeletonAnimation::ClearTracks() {
    posePending_ = true;
    state_.ClearTracks();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::CurrentEntry(int track) const {
    return state_.Current(track);
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    const auto entry = state_.Current(track);
    return entry ? entry->AnimationName() : std::string();
}

bool SkeletonAnimation::HasAnimation(const std::string& animation) {
    Initialize();
    return data_ && data_->FindAnimation(animation);
}

void SkeletonAnimation::SetSortingOrder(int sortingOrder) {
    sortingOrder_ = sortingOrder;
    // The visuals learn the new order only through Place, so a pose is needed even when time
    // stands still.
    posePending_ = true;
}

void SkeletonAnimation::SetFlipX(bool flip) {
    flipX_ = flip;
    posePending_ = true;
}

SceneObject* SkeletonAnimation::FindBone(const std::string& bone) const {
    const int index = data_ ? data_->FindBone(bone) : -1;
    return index >= 0 ? bones_[index].Get() : nullptr;
}

void SkeletonAnimation::Update(float delta) {
    if (!data_) return;
    // A zero or negative step leaves the tracks alone and poses only if something is pending.
    if (delta > 0) {
        const auto alive = LifetimeToken();
        state_.Update(delta);
        if (alive.expired()) return;  // a listener destroyed the skeleton
    } else if (!posePending_) {
        return;
    }
    Pose();
}

void SkeletonAnimation::Pose() {
    posePending_ = false;
    // Starts from rest every time, so a bone that no track moves any longer returns to its rest
    // pose instead of keeping its last one.
    RestPose(*data_, pose_);
    state_.Apply(*data_, pose_);
    for (size_t i = 0; i < bones_.size(); ++i) {
        SceneObject* bone = bones_[i].Get();
        // Bone objects may be destroyed from outside; their places in the list stay, so the other
        // indices remain valid.
        if (!bone) continue;
        const BonePose p = flipX_ ? Mirrored(pose_[i]) : pose_[i];
        bone->SetLocalPosition(p.position);
        bone->SetLocalRotation(p.rotation);
        bone->SetLocalScale(p.scale);
    }
    // Parts follow once all bones are set, since PlacementOf reads the slots' final world
    // transforms.
    for (size_t i = 0; i < parts_.size(); ++i) {
        SceneObject* slot = parts_[i].slot.Get();
        if (!slot) continue;
        const PartData& part = data_->parts[i];
        const BonePose p = {part.offset, part.rotation, {1, 1}};
        const BonePose placed = flipX_ ? Mirrored(p) : p;
        slot->SetLocalPosition(placed.position);
        slot->SetLocalRotation(placed.rotation);
        if (parts_[i].visual) parts_[i].visual->Place(PlacementOf(*slot, static_cast<int>(i)));
    }
}

// Expresses the slot relative to the skeleton's object by taking out the object's own transform: a
// slot at 75 degrees under an object at 30 gives 45, and a scale of 3 under 2 gives 1.5.
PartPlacement SkeletonAnimation::PlacementOf(const SceneObject& slot, int drawIndex) const {
    const SceneObject& root = Object();
    const Vec2 rootScale = root.LossyScale();
    const Vec2 scale = slot.LossyScale();
    PartPlacement placement;
    placement.position = root.InverseTransformPoint(slot.Position());
    placement.rotation = slot.Rotation() - root.Rotation();
    // An object scaled to zero gives a part scale of zero instead of a division by zero.
    placement.scale = {rootScale.x != 0 ? scale.x / rootScale.x : 0,
                       rootScale.y != 0 ? scale.y / rootScale.y : 0};
    placement.flipX = flipX_;
    // Later parts are drawn higher: with a base of 10 the third part gets 12.
    placement.sortingOrder = sortingOrder_ + drawIndex;
    return placement;
}

}  // namespace engine
