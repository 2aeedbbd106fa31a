#pragma once
// Boots the engine headless for tests, benchmarks and tools: a chosen screen and safe area,
// scenes loaded on demand, frames stepped with a chosen delta, touches injected.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/input/Input.h"

namespace engine::testing {

struct HarnessOptions {
    int width = 1080;
    int height = 1920;
    int safeTop = 0;     // pixels hidden at the top (notch)
    int safeBottom = 0;  // pixels hidden at the bottom
    std::string language = "English";
    std::string deviceId = "test-device-0001";
    std::string dataDir;  // empty: saved data stays in memory
};

// Applies screen size, safe area and language to the process-wide device facts.
void ApplyDevice(const HarnessOptions& options);

// Records warnings and errors while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<std::string> lines_;
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    // With a back end of its own, made once the device is set (a drawing one, for benchmarks
    // of rendered frames); a real clock ignores the stepped one.
    Harness(HarnessOptions options, const std::function<std::unique_ptr<Backend>()>& makeBackend);

    Engine& GetEngine() { return *engine_; }
    World& GetWorld() { return engine_->GetWorld(); }
    SceneManager& Scenes() { return engine_->Scenes(); }

    // Loads the scene now (the load itself happens at the start of a frame, which this steps).
    void LoadScene(int buildIndex, double dt = 1.0 / 60);
    void Step(int frames = 1, double dt = 1.0 / 60);
    // Steps until `done` is true or `maxFrames` have run; returns whether it became true.
    template <typename Pred>
    bool StepUntil(Pred done, int maxFrames, double dt = 1.0 / 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }

    // Touches in screen pixels, bottom-left origin; they reach Input on the next step.
    void TouchDown(Vec2 position, int finger = 0);
    void TouchMove(Vec2 position, int finger = 0);
    void TouchUp(Vec2 position, int finger = 0);
    void PressBack() { Input::QueueBack(); }
    // A key or gamepad button's action, seen on the next step; an aim held until set again.
    void Press(InputAction action) { Input::QueueAction(action); }
    void HoldAim(float turn, AimSource source = AimSource::Keys) { Input::SetAim(source, turn); }

  private:
    std::unique_ptr<Engine> engine_;
    Backend* backend_;
};

}  // namespace engine::testing
