/*
 * Keeps a table of scenes and swaps the loaded one only inside Update, so a load request does not
 * destroy the world under its caller. Plain loads wait in pending_ and asynchronous ones in
 * loads_; both end in Replace, with the plain one first.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(SceneDefinition definition) {
    // A build index is unique in the table: a later definition replaces the earlier one.
    std::erase_if(table_, [&](const auto& d) { return d.buildIndex == definition.buildIndex; });
    table_.push_back(std::move(definition));
}

const SceneDefinition* SceneManager::Find(int buildIndex) const {
    for (auto& d : table_)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

const SceneDefinition* SceneManager::Find(const std::string& path) const {
    for (auto& d : table_)
        if (d.path == path) return &d;
    return nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!Find(buildIndex)) {
        LogError("[SceneManager] No scene with build index {}", buildIndex);
        return false;
    }
    // One slot holds the request, so the last load asked for before Update wins.
    pending_ = buildIndex;
    return true;
}

bool SceneManager::LoadScene(const std::string& path) {
    const SceneDefinition* definition = Find(path);
    if (!definition) {
        LogError("[SceneManager] No scene at path {}", path);
        return false;
    }
    pending_ = definition->buildIndex;
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncLoad>();
    load->buildIndex_ = buildIndex;
    if (!Find(buildIndex)) {
        LogError("[SceneManager] No scene with build index {}", buildIndex);
        // A failed load is done at once, with progress 0 and without calling onCompleted.
        load->done_ = true;
        return load;
    }
    loads_.push_back(load);
    return load;
}

void SceneManager::Update() {
    if (pending_) {
        const int index = *pending_;
        // Emptied before Replace, so a load requested by the scene's own build survives until the
        // next Update.
        pending_.reset();
        Replace(*Find(index));
    }
    for (size_t i = 0; i < loads_.size(); ++i) {
        // This copy keeps the load alive after it is erased, for the callback below.
        auto load = loads_[i];
        if (load->framesLoading_ < loadFrames) {
            ++load->framesLoading_;
            // With loadFrames at 6 the progress rises by 0.15 a call to 0.9 on the sixth;
            // activation can follow on the seventh.
            load->progress_ = 0.9f * load->framesLoading_ / std::max(1, loadFrames);
            continue;
        }
        if (!load->allowSceneActivation) continue;
        Replace(*Find(load->buildIndex_));
        load->progress_ = 1.0f;
        load->done_ = true;
        // Stepping back makes the loop visit the load that moved into this place. At i = 0 the
        // unsigned index wraps, and ++i brings it back to 0.
        loads_.erase(loads_.begin() + static_cast<long>(i--));
        if (load->onCompleted) load->onCompleted();
    }
}

void SceneManager::Replace(const SceneDefinition& definition) {
    world_.DestroyLoadedScenes();
    // Updated before build runs, so the build already sees the new scene as active. Ids keep
    // rising, so loading the same scene again gives a new one.
    active_ = {nextId_++, definition.buildIndex, definition.path};
    world_.SetCreatingScene(active_.id);
    world_.BeginBuild();
    definition.build(world_);
    world_.EndBuild();
}

}  // namespace engine
