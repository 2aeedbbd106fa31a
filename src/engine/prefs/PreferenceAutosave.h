#pragma once
// Saves the process-wide preference store once per frame of an engine instead of at every set:
// the sets of a frame reach the disk in one write when the frame ends, and at once when the
// application loses focus or goes to the background, and when the engine stops.
namespace engine {

class Engine;

class PreferenceAutosave {
  public:
    explicit PreferenceAutosave(Engine& engine);
    // Saves what is left; from then on every set is saved at once again.
    ~PreferenceAutosave();
    PreferenceAutosave(const PreferenceAutosave&) = delete;
    PreferenceAutosave& operator=(const PreferenceAutosave&) = delete;

  private:
    Engine& engine_;
    int frameHook_;
    int lifecycleListener_;
};

}  // namespace engine
