#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// 2D affine transform: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Trs(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyInverse(Vec2 p) const {
        const float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) return {};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

Affine WorldMatrix(const SceneObject& o) {
    const Affine local = Affine::Trs(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
    return o.Parent() ? WorldMatrix(*o.Parent()) * local : local;
}

}  // namespace

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            LogError("[SceneObject] {} cannot be parented under its own child", name_);
            return;
        }
    }
    const Vec2 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec2 worldScale = LossyScale();
    const SceneId scene = Scene();
    Detach();
    parent_ = parent;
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
        const Vec2 parentScale = parent_ ? parent_->LossyScale() : Vec2{1, 1};
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
    }
    RefreshActive();
}

void SceneObject::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    scene_ = parent_->Scene();
    parent_ = nullptr;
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

Vec2 SceneObject::Position() const {
    return parent_ ? WorldMatrix(*parent_).Apply(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec2 world) {
    localPosition_ = parent_ ? WorldMatrix(*parent_).ApplyInverse(world) : world;
}

float SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vec2 SceneObject::LossyScale() const {
    if (!parent_) return localScale_;
    const Vec2 p = parent_->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    return WorldMatrix(*this).Apply(local);
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    return WorldMatrix(*this).ApplyInverse(world);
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
    components_.push_back(std::move(component));
    if (activeInHierarchy_) raw->Activate();
    return raw;
}

void SceneObject::RefreshActive() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool active = built_ && !destroying_ && activeSelf_ && parentActive;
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
