/*
 * Stores one scene node's links, local transform, flags and components, and looks components up by
 * type. Links between nodes are raw pointers because World owns the nodes, while components belong
 * to their node. World is a friend and writes the build, destroy and slot fields itself, so they
 * have to stay in step with its lists. AddComponent() finds out at compile time whether a type
 * needs per-frame calls, then hands the component to Attach(), which may activate it at once.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

namespace engine {

class World;
using SceneId = int;
// Roots with this id are passed over by World::DestroyLoadedScenes().
constexpr SceneId kPersistentScene = -1;

// A node of the scene: transform, active flag, layer, tag and components.
// Created through World (or Scene / Resources), owned by World, destroyed through Destroy().
class SceneObject {
  public:
    // Parents, children and World's lists hold this object's address, so it can be neither copied
    // nor moved.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    const std::vector<SceneObject*>& Children() const { return children_; }
    SceneObject* FindChild(const std::string& name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    SceneObject& Root();
    SceneId Scene() const;

    // Transform: 2D position, rotation in degrees (counter-clockwise), scale.
    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Active state.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    // Appends to out without clearing it, so results of several calls can be gathered in one
    // vector.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    std::weak_ptr<char> LifetimeToken() const { return lifetime_.Token(); }
    World& GetWorld() const { return *world_; }

  private:
    friend class World;
    SceneObject(World& world, std::string name);

    // Where the parents put this object: its matrix, rotation and scale in the world.
    struct WorldPlacement {
        Affine matrix;
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    Component* Attach(std::unique_ptr<Component> component, bool wantsFrame);
    void RefreshActive();
    void Detach();
    const WorldPlacement& Placement() const;
    void ForgetPlacement();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // Current only on a root; Scene() climbs to the root, and Detach() refreshes the value when a
    // child becomes one.
    SceneId scene_ = 0;
    SceneObject* parent_ = nullptr;
    // Not owned. The order is the sibling order that SetSiblingIndex() edits.
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    // Worked out from the parents' when first asked, and kept until this object or a parent
    // moves, turns, scales or changes parents: a frame asks for each many times.
    mutable WorldPlacement placement_;
    mutable bool placementKnown_ = false;
    bool activeSelf_ = true;
    // Derived by RefreshActive(): built_, not destroying_, activeSelf_ and the parent's own value
    // must all hold. Set it nowhere else, or components miss their Activate() or Deactivate().
    bool activeInHierarchy_ = false;
    bool built_ = false;  // false while a scene or template is still filling it in
    // Set for a whole tree by World::DestroyImmediate() and not cleared again.
    bool destroying_ = false;
    // Index into World's objects_, renumbered whenever that list is compacted.
    size_t slot_ = 0;
    // Ended before the memory is freed, so a Weak handle reads empty while the object still waits
    // in the graveyard.
    Lifetime lifetime_;
};

// A member pointer's type names the class that declares the function. If T inherits OnFrame
// untouched, the type is void (Component::*)() and the result is false; an override in T or in a
// base between them changes the class and gives true. Probe derives from T so that a protected
// OnFrame can be named, which also means T cannot be final.
template <typename T>
constexpr bool OverridesOnFrame() {
    struct Probe : T {
        using T::OnFrame;
    };
    return !std::is_same_v<decltype(&Probe::OnFrame), void (Component::*)()>;
}

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // On an active object the hooks run inside this call, before the caller gets the pointer.
    // Values they need must come through the constructor or be set during a build.
    Attach(std::move(component), OverridesOnFrame<T>());
    return raw;
}

template <typename T>
T* SceneObject::GetComponent() const {
    // The cast also matches base classes, and the component attached first wins.
    for (auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object has no active descendants, so the whole branch can be skipped here.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (auto* child : children_)
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    // Starts with this object itself and ignores the active state.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    for (auto* child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
