#include "engine/engine/Engine.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/device/AppLifecycle.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PreferenceAutosave.h"
#include "engine/time/MonotonicClock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// A stalled frame runs at most this many physics steps, so the game slows instead of spiralling.
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      physics_(std::make_unique<Physics2D>()),
      scenes_(world_),
      renderer_(*backend_),
      tweens_(std::make_unique<TweenManager>()),
      // A run that draws also plays sound; a headless one keeps the same state silently.
      audio_(backend_->Draws() ? AudioSystem::CreateMixer() : AudioSystem::CreateHeadless()) {
    g_current = this;
    Time::Reset();
    Input::Reset();
    AppLifecycle::Reset();
    TweenManager::SetCurrent(tweens_.get());
    prefsAutosave_ = std::make_unique<PreferenceAutosave>(*this);
    lifecycleListener_ = AppLifecycle::AddListener([this](AppEvent event) {
        if (event == AppEvent::Paused) SetInBackground(true);
        if (event == AppEvent::Resumed) SetInBackground(false);
    });
}

Engine::~Engine() {
    AppLifecycle::RemoveListener(lifecycleListener_);
    // Objects go first: their OnDestroy may still talk to the tweens or the renderer.
    world_.DestroyEverything();
    TweenManager::SetCurrent(nullptr);
    g_current = nullptr;
}

Engine& Engine::Current() {
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHook_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) hooks_[i].run();
}

// A phone stops an app it sends to the background; the desktop does the same for a minimised
// window, so that a timed game is not lost behind it.
void Engine::SetInBackground(bool away) {
    inBackground_ = away;
    audio_->SetSuspended(away);
}

void Engine::RunFixedSteps() {
    const float fixed = Time::FixedDeltaTime();
    fixedAccumulator_ += Time::DeltaTime();
    int steps = 0;
    // The small slack keeps a frame of exactly one fixed delta from skipping its step.
    while (fixedAccumulator_ + 1e-6 >= fixed && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixed;
        RunHooks(FramePhase::FixedStep);
        physics_->Step(fixed);
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void Engine::Step(double unscaledDelta) {
    const double logicStart = MonotonicSeconds();
    scenes_.Update();
    // First, so that the frame a Paused arrives in already stands still.
    AppLifecycle::Deliver();
    Time::BeginFrame(inBackground_ ? 0 : unscaledDelta, backend_->Seconds());
    Input::BeginFrame();
    RunHooks(FramePhase::AfterInput);
    RunFixedSteps();
    world_.RunStarts();
    world_.RunFrames();
    world_.Sequences().Resume(SequencePhase::Frame);
    tweens_->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    RunHooks(FramePhase::AfterFrame);
    world_.Sequences().Resume(SequencePhase::EndOfFrame);
    audio_->Update(Time::UnscaledDeltaTime());
    RunHooks(FramePhase::BeforeRender);
    lastLogicSeconds_ = MonotonicSeconds() - logicStart;
    renderer_.RenderFrame();
    // After the frame is shown, so the picture's time delays the next frame, not this one.
    if (backend_->Draws()) renderer_.GetTextures().MakeNextPrepared();
    world_.FlushDestroys();
    RunHooks(FramePhase::FrameEnd);
}

void Engine::Run(int64_t maxFrames, double fixedDelta) {
    double previous = backend_->Seconds();
    double nextFrame = previous;
    for (int64_t frame = 0; !quit_ && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        if (!backend_->PumpEvents()) break;
        if (fixedDelta > 0) {
            backend_->Advance(fixedDelta);
            Step(fixedDelta);
            continue;
        }
        const double now = backend_->Seconds();
        Step(now - previous);
        previous = now;
        const int fps = Time::TargetFrameRate();
        if (fps <= 0) continue;
        // Pace against a schedule rather than the last frame, so small overruns do not add up.
        nextFrame = std::max(nextFrame + 1.0 / fps, backend_->Seconds() - 0.5 / fps);
        backend_->WaitUntil(nextFrame);
    }
}

}  // namespace engine
