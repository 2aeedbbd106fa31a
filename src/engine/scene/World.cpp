/*
 * Owns the scene objects and takes them through creation, switching on, per-frame calls and
 * deferred removal. CreateObject() switches an object on at once or, inside a build, leaves that
 * to the outermost EndBuild(). A component gets OnFrame only after RunStarts() has started it.
 * Removal has two steps: DestroyImmediate() runs the hooks and empties the handles, then
 * FlushDestroys() frees the memory. The object and frame lists keep null holes until a pass is
 * over, so indices stay valid while hooks change them.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

World::~World() {
    DestroyEverything();
}

void World::DestroyEverything() {
    std::vector<Weak<SceneObject>> roots;
    // Roots are enough, as DestroyImmediate() takes the whole tree below each.
    for (auto& object : objects_)
        if (object && !object->parent_) roots.emplace_back(object.get());
    DestroyAll(roots);
    pendingDestroys_.clear();
    FlushDestroys();
    sequencer_.StopAll();
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& object = *owned;
    object.slot_ = objects_.size();
    object.scene_ = creatingScene_;
    objects_.push_back(std::move(owned));
    if (parent) {
        // Linked directly instead of through SetParent(): a new object has no cached placement and
        // no world position to keep, so its local values simply apply under the parent.
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    if (buildDepth_ > 0) {
        buildRoots_.push_back(&object);
    } else {
        object.built_ = true;
        object.RefreshActive();
    }
    return object;
}

SceneObject& World::CreateObjectIn(SceneId scene, std::string name) {
    const SceneId previous = creatingScene_;
    // The new object has no components yet, so no hook can run and see the borrowed scene id.
    creatingScene_ = scene;
    SceneObject& object = CreateObject(std::move(name));
    creatingScene_ = previous;
    return object;
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    // After two BeginBuild() calls the first EndBuild() lowers the depth to 1 and returns; the
    // second reaches 0 and switches the objects on. A call without a matching BeginBuild() does
    // nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    auto built = std::move(buildRoots_);
    buildRoots_.clear();
    // All are marked before any is refreshed, because a refresh recurses into children and an
    // unbuilt child would stay off.
    for (auto* object : built) object->built_ = true;
    // Parents first: a child refreshes with its parent's state already known.
    for (auto* object : built)
        if (!object->parent_ ||
            std::find(built.begin(), built.end(), object->parent_) == built.end())
            object->RefreshActive();
}

void World::Destroy(SceneObject& object) {
    pendingDestroys_.emplace_back(&object);
}

bool World::Searchable(const SceneObject* object, bool includeInactive) {
    if (!object || !object->built_ || object->destroying_) return false;
    if (includeInactive || object->activeInHierarchy_) return true;
    for (const SceneObject* o = object; o; o = o->parent_)
        if (!o->activeSelf_ || !o->built_) return false;
    return true;
}

void World::FlushDestroys() {
    // OnDestroy may queue further objects, so batches are taken until none are left.
    while (!pendingDestroys_.empty()) {
        auto pending = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& handle : pending)
            if (auto* object = handle.Get()) DestroyImmediate(*object);
    }
    auto graveyard = std::move(graveyard_);
    graveyard_.clear();
    for (auto* object : graveyard) DestroyTree(*object);
    if (objectHoles_ > 0) {
        std::erase(objects_, nullptr);
        // Free() finds an object by its slot, so slots must match the closed-up list: in [A, null,
        // C], C goes from 2 to 1.
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        objectHoles_ = 0;
    }
}

void World::DestroyImmediate(SceneObject& object) {
    if (object.destroying_) return;
    std::vector<SceneObject*> tree{&object};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* child : tree[i]->children_) tree.push_back(child);
    // Marked before any hook runs: a hook that destroys a member of this tree again then returns
    // at the check above, and RefreshActive() works out inactive for the root.
    for (auto* o : tree) o->destroying_ = true;
    // Deactivate top-down while the tree is intact, then tell every created component.
    object.RefreshActive();
    for (auto* o : tree)
        for (auto& c : o->components_)
            if (c->created_) c->OnDestroy();
    // Takes the tree out of its parent's children_, which would otherwise point at freed memory
    // after the flush.
    object.Detach();
    // Handles read empty at once; the memory goes at the end of the frame.
    for (auto* o : tree) {
        o->lifetime_.End();
        for (auto& c : o->components_) c->lifetime_.End();
    }
    graveyard_.push_back(&object);
}

void World::DestroyAll(const std::vector<Weak<SceneObject>>& objects) {
    // Weak: one object's OnDestroy may take others with it.
    for (auto& handle : objects)
        if (auto* object = handle.Get()) DestroyImmediate(*object);
}

void World::DestroyTree(SceneObject& object) {
    while (!object.children_.empty()) {
        SceneObject* child = object.children_.back();
        object.children_.pop_back();
        // Cleared before the child is freed; Free() itself does not touch the links.
        child->parent_ = nullptr;
        DestroyTree(*child);
    }
    Free(object);
}

void World::Free(SceneObject& object) {
    const size_t slot = object.slot_;
    objects_[slot].reset();
    ++objectHoles_;
}

void World::DestroyLoadedScenes() {
    std::vector<Weak<SceneObject>> roots;
    for (auto& object : objects_)
        if (object && !object->parent_ && object->scene_ != kPersistentScene)
            roots.emplace_back(object.get());
    DestroyAll(roots);
    FlushDestroys();
}

void World::MarkPersistent(SceneObject& object) {
    // Only the root's scene counts, so the whole tree above and below this object becomes
    // persistent.
    object.Root().scene_ = kPersistentScene;
}

void World::RunStarts() {
    // OnStart may activate more components; they start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i].Get();
        // The same component can be queued more than once, and started_ limits it to one OnStart.
        if (!component || component->started_ || !component->live_) continue;
        component->started_ = true;
        component->OnStart();
    }
    pendingStarts_.clear();
}

void World::RunFrames() {
    // Walked by index because hooks may append to the list and move its storage. Components not
    // yet started are passed over until RunStarts() reaches them.
    for (size_t i = 0; i < frameList_.size(); ++i) {
        Component* component = frameList_[i];
        if (component && component->started_) component->OnFrame();
    }
    if (frameHoles_ > 0) {
        std::erase(frameList_, nullptr);
        for (size_t i = 0; i < frameList_.size(); ++i)
            frameList_[i]->frameSlot_ = static_cast<int>(i);
        frameHoles_ = 0;
    }
}

size_t World::ObjectCount() const {
    return std::count_if(objects_.begin(), objects_.end(),
                         [](const auto& o) { return o && !o->destroying_; });
}

size_t World::FrameComponentCount() const {
    return frameList_.size() - frameHoles_;
}

void World::AddToFrameList(Component& component) {
    component.frameSlot_ = static_cast<int>(frameList_.size());
    frameList_.push_back(&component);
}

void World::RemoveFromFrameList(Component& component) {
    if (component.frameSlot_ < 0) return;
    // Left as a hole so that a RunFrames() loop in progress neither skips nor repeats a neighbour.
    // The list holds raw pointers, so a component must be taken out before it is freed.
    frameList_[component.frameSlot_] = nullptr;
    component.frameSlot_ = -1;
    ++frameHoles_;
}

SceneObject* World::FindObject(const std::string& name) const {
    for (auto& object : objects_)
        if (object && object->built_ && !object->destroying_ && object->activeInHierarchy_ &&
            object->name_ == name)
            return object.get();
    return nullptr;
}

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // The size is read again each round, so objects created by visit are visited as well. Inactive
    // and unbuilt ones are included.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->destroying_) visit(*objects_[i]);
}

}  // namespace engine
