/*
 * Runs a complete engine without a real device loop. Device facts are set first, then the back end
 * is built, then the engine that takes ownership of it. Each step advances the back end before the
 * engine, while touches only join the input queue until a step consumes them. Log capture is
 * independent of this and works through an observer that lasts as long as its object.
 */
#include "engine/testing/Harness.h"

#include <algorithm>

#include "engine/device/Device.h"

namespace engine::testing {

void ApplyDevice(const HarnessOptions& options) {
    SetScreen(options.width, options.height, options.safeTop, options.safeBottom);
    DeviceInfo& device = Device();
    device.language = options.language;
    device.uniqueIdentifier = options.deviceId;
    device.persistentDataPath = options.dataDir;
}

LogCapture::LogCapture() {
    // The observer holds `this`, so the object must stay at one address until the destructor
    // removes the observer.
    id_ = AddLogObserver([this](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    RemoveLogObserver(id_);
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

int LogCapture::Count(const std::string& text) const {
    // Counts matching lines, not occurrences: a line holding the text twice adds 1, and an empty
    // text matches every captured line.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

Harness::Harness(HarnessOptions options)
    : Harness(std::move(options), [] { return std::make_unique<HeadlessBackend>(); }) {}

Harness::Harness(HarnessOptions options,
                 const std::function<std::unique_ptr<Backend>()>& makeBackend) {
    ApplyDevice(options);
    std::unique_ptr<Backend> backend = makeBackend();
    // Taken before the move empties `backend`; the engine owns the object from here on, and this
    // pointer must not delete it.
    backend_ = backend.get();
    engine_ = std::make_unique<Engine>(std::move(backend));
}

void Harness::LoadScene(int buildIndex, double dt) {
    engine_->Scenes().LoadScene(buildIndex);
    Step(1, dt);
}

void Harness::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        backend_->Advance(dt);
        engine_->Step(dt);
    }
}

void Harness::TouchDown(Vec2 position, int finger) {
    Input::Queue({PointerEvent::Kind::Down, finger, position});
}

void Harness::TouchMove(Vec2 position, int finger) {
    Input::Queue({PointerEvent::Kind::Move, finger, position});
}

void Harness::TouchUp(Vec2 position, int finger) {
    Input::Queue({PointerEvent::Kind::Up, finger, position});
}

}  // namespace engine::testing
