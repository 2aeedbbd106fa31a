#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

// Owns every scene object, runs the per-frame hooks and the deferred destroys.
class World {
  public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // A new active object at the root of `scene` (or under `parent`, keeping its local values).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& CreateObjectIn(SceneId scene, std::string name);

    // Building: objects created inside Build() get their hooks only when the outermost build ends,
    // so a scene or template can set fields before OnCreate / OnActivate run.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

    // Removed at the end of the frame (deactivate, then OnDestroy, then freed).
    void Destroy(SceneObject& object);
    void DestroyImmediate(SceneObject& object);
    void FlushDestroys();
    // Everything but the persistent area, as a scene load does.
    void DestroyLoadedScenes();
    void DestroyEverything();

    void MarkPersistent(SceneObject& object);
    SceneId CreatingScene() const { return creatingScene_; }
    void SetCreatingScene(SceneId scene) { creatingScene_ = scene; }

    void RunStarts();
    void RunFrames();

    // Scene search, in creation order; inactive objects are skipped unless asked for.
    template <typename T>
    T* FindComponent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    SceneObject* FindObject(const std::string& name) const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    // Live objects (destroyed ones waiting for the end of the frame do not count).
    size_t ObjectCount() const;
    size_t FrameComponentCount() const;

    // Component side.
    void AddToFrameList(Component& component);
    void RemoveFromFrameList(Component& component);
    void QueueStart(Component& component) { pendingStarts_.emplace_back(&component); }
    Sequencer& Sequences() { return sequencer_; }

  private:
    friend class SceneObject;
    // Switched on, it and all its parents. While a built scene is being switched on, objects
    // further down are not flagged active yet; they still count, so an early one finds a later one.
    static bool Searchable(const SceneObject* object, bool includeInactive);
    void Free(SceneObject& object);
    void DestroyTree(SceneObject& object);
    void DestroyAll(const std::vector<Weak<SceneObject>>& objects);

    Sequencer sequencer_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> frameList_;
    size_t frameHoles_ = 0;
    size_t objectHoles_ = 0;
    std::vector<Weak<Component>> pendingStarts_;
    std::vector<Weak<SceneObject>> pendingDestroys_;
    // Destroyed objects whose memory is released at the end of the frame, so a hook that
    // destroys its own object can still return through it.
    std::vector<SceneObject*> graveyard_;
    std::vector<SceneObject*> buildRoots_;
    int buildDepth_ = 0;
    SceneId creatingScene_ = 0;
};

template <typename T>
T* World::FindComponent(bool includeInactive) const {
    for (auto& object : objects_) {
        if (!Searchable(object.get(), includeInactive)) continue;
        if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (auto& object : objects_) {
        if (!Searchable(object.get(), includeInactive)) continue;
        for (auto& c : object->components_)
            if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    }
    return found;
}

}  // namespace engine
