#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {

class Physics2D;
class TweenManager;
class AudioSystem;
class PreferenceAutosave;

// Points in the frame where subsystems outside the core hook in.
enum class FramePhase {
    AfterInput,    // main-thread work queued by other threads
    FixedStep,     // before each physics step; may run 0..n times, with the fixed delta
    AfterFrame,    // after OnFrame of every component and the timed sequences: tweens
    BeforeRender,  // after end-of-frame sequences: audio clocks, late bookkeeping
    FrameEnd       // after deferred destroys: the frame's changes are complete (saved data)
};

// One frame: scene loads → input → fixed steps (contacts inside) → OnStart / OnFrame →
// sequences → tweens → end-of-frame sequences → render → deferred destroys → frame-end hooks.
class Engine {
  public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& GetWorld() { return world_; }
    SceneManager& Scenes() { return scenes_; }
    Renderer& GetRenderer() { return renderer_; }
    Backend& GetBackend() { return *backend_; }
    TweenManager& Tweens() { return *tweens_; }
    Physics2D& Physics() { return *physics_; }
    AudioSystem& Audio() { return *audio_; }

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // One frame of `unscaledDelta` seconds.
    void Step(double unscaledDelta);
    // Frames until Quit() or `maxFrames` (0: no limit). A `fixedDelta` of 0 follows the real
    // clock, paced to the target frame rate.
    void Run(int64_t maxFrames, double fixedDelta);
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Seconds the last frame spent in its logic (everything but drawing and waiting).
    double LastLogicSeconds() const { return lastLogicSeconds_; }

    // Between the platform's Paused and Resumed (a phone's app in the background, a minimised or
    // hidden window): frames still run, but the clock stands still and the sound holds.
    bool InBackground() const { return inBackground_; }

  private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    void RunHooks(FramePhase phase);
    void RunFixedSteps();
    void SetInBackground(bool away);

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Physics2D> physics_;  // outlives the world: bodies leave it as objects go
    World world_;
    SceneManager scenes_;
    Renderer renderer_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioSystem> audio_;
    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    double fixedAccumulator_ = 0;
    double lastLogicSeconds_ = 0;
    bool quit_ = false;
    bool inBackground_ = false;
    int lifecycleListener_ = 0;
    // Last, so it goes first: after the objects' OnDestroy, while the hooks still exist.
    std::unique_ptr<PreferenceAutosave> prefsAutosave_;
};

}  // namespace engine
