/*
 * Keeps a tree of scene nodes and works out where each one sits in the world and whether it is
 * switched on. Local position, rotation and scale are what is stored; Placement() combines them
 * with the parent's on demand, and the local setters call ForgetPlacement() so the next read
 * rebuilds. Activity is pushed instead of pulled: a changed flag, parent or build state leads to
 * RefreshActive(), which updates components and children at once.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Meeting this object on the way up would close a loop, and Root(), Scene() and Placement()
    // would then never end. Parenting an object to itself is caught on the first step.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            LogError("[SceneObject] {} cannot be parented under its own child", name_);
            return;
        }
    }
    // World values are read before Detach(), which cuts the chain they are computed from.
    const Vec2 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec2 worldScale = LossyScale();
    const SceneId scene = Scene();
    Detach();
    parent_ = parent;
    // Detach() returns early for an object without a parent, so the cache that the reads above
    // have just filled is dropped here too.
    ForgetPlacement();
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        // A child leaving a persistent parent lands in the scene being played, not the persistent
        // area.
        scene_ = scene == kPersistentScene ? world_->CreatingScene() : scene;
    }
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Only a local scale can be stored, so the world scale is divided by the new parent's: 2
        // under a parent of 4 becomes 0.5. A parent axis of zero keeps the world value undivided.
        const Vec2 parentScale = parent_ ? parent_->LossyScale() : Vec2{1, 1};
        SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
    }
    RefreshActive();
}

void SceneObject::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Only a root's scene_ is read. This object is about to become a root, so it copies the tree's
    // scene while parent_ still leads there.
    scene_ = parent_->Scene();
    parent_ = nullptr;
    ForgetPlacement();
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (auto* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the erase, so index is the final position. In [A, B, C], moving A to 2 leaves
    // [B, C] and inserts at the end, giving [B, C, A]; 99 does the same.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneId SceneObject::Scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

const SceneObject::WorldPlacement& SceneObject::Placement() const {
    if (placementKnown_) return placement_;
    const Affine local = Affine::Trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The recursion fills the parents' caches first. Rotations add without wrapping, so 350
        // under 20 reads 370.
        const WorldPlacement& up = parent_->Placement();
        placement_ = {up.matrix * local,
                      up.rotation + localRotation_,
                      {up.scale.x * localScale_.x, up.scale.y * localScale_.y}};
    } else {
        placement_ = {local, localRotation_, localScale_};
    }
    placementKnown_ = true;
    return placement_;
}

// A child's placement is only ever worked out after its parent's: when this one is not known,
// no child's is.
void SceneObject::ForgetPlacement() {
    if (!placementKnown_) return;
    placementKnown_ = false;
    for (SceneObject* child : children_) child->ForgetPlacement();
}

void SceneObject::SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    ForgetPlacement();
}

void SceneObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    ForgetPlacement();
}

void SceneObject::SetLocalScale(Vec2 s) {
    localScale_ = s;
    ForgetPlacement();
}

Vec2 SceneObject::Position() const {
    // Needs the parent's matrix alone, so this object's own placement is not built just to read a
    // position.
    return parent_ ? parent_->Placement().matrix.Apply(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->Placement().matrix.ApplyInverse(world) : world);
}

float SceneObject::Rotation() const {
    return Placement().rotation;
}

void SceneObject::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->Rotation() : worldDegrees);
}

Vec2 SceneObject::LossyScale() const {
    return Placement().scale;
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    return Placement().matrix.Apply(local);
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    return Placement().matrix.ApplyInverse(world);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, bool wantsFrame) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->wantsFrame_ = wantsFrame;
    // Stored before Activate(), so a hook that searches the object's components already finds this
    // one.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) raw->Activate();
    return raw;
}

void SceneObject::RefreshActive() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool active = built_ && !destroying_ && activeSelf_ && parentActive;
    // Children see nothing of their parents but this flag, so an unchanged result ends the walk
    // here.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Hooks may add components or children, so walk by index and re-check the state each step.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
        if (active)
            components_[i]->Activate();
        else
            components_[i]->Deactivate();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

}  // namespace engine
