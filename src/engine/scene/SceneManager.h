#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

// A scene is code that fills the world; the build table gives each one an index and a path.
struct SceneDefinition {
    int buildIndex = 0;
    std::string path;
    std::function<void(World&)> build;
};

// Progress of an asynchronous load. Loading runs over a few frames, holds at 0.9 while
// activation is not allowed, then replaces the loaded scenes on the next frame.
class AsyncLoad {
  public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    std::function<void()> onCompleted;

  private:
    friend class SceneManager;
    int buildIndex_ = 0;
    int framesLoading_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

struct LoadedScene {
    SceneId id = 0;
    int buildIndex = -1;
    std::string path;
};

class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(world) {}

    void Register(SceneDefinition definition);
    const SceneDefinition* Find(int buildIndex) const;
    const SceneDefinition* Find(const std::string& path) const;

    // Replaces every loaded scene at the start of the next frame.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& path);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);

    const LoadedScene& ActiveScene() const { return active_; }
    // Engine side: applies requested loads; run at the start of a frame.
    void Update();
    // Frames an asynchronous load spends before it is ready (the progress bar has something to
    // show).
    int loadFrames = 6;

  private:
    void Replace(const SceneDefinition& definition);

    World& world_;
    std::vector<SceneDefinition> table_;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<AsyncLoad>> loads_;
    LoadedScene active_;
    SceneId nextId_ = 1;
};

}  // namespace engine
