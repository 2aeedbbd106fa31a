/*
 * Runs coroutines in steps, resuming each when its wait is over. Start() runs a sequence to its
 * first wait at once; the wait calls Suspend(), which records the innermost coroutine and its due
 * time or frame, and Resume() later steps the runs due in the given phase. Finish() destroys a
 * run's coroutine but leaves its entry in runs_, which is cleared out only while no step is
 * executing.
 */
#include "engine/sequence/Sequencer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// The Sequencer now inside Step(). An awaiter knows only its coroutine and run, and reaches the
// Sequencer through this, so stepping has to stay on one thread.
Sequencer* g_suspending = nullptr;
}

void Sequence::await_resume() {
    // Passes a nested sequence's error to the one awaiting it, level by level up to the root.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    // Hands control straight to the awaiting sequence; a root has none, so control returns to
    // Step().
    if (promise.continuation) return promise.continuation;
    return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(Sequence::Handle handle) noexcept {
    SequenceRun* run = handle.promise().run;
    if (run && g_suspending) g_suspending->Suspend(*run, handle, kind, seconds);
}

Sequencer::~Sequencer() {
    StopAll();
}

SequenceId Sequencer::Start(Sequence sequence, Component* owner) {
    auto run = std::make_unique<SequenceRun>();
    run->id = nextId_++;
    run->root = sequence.Release();
    if (!run->root) return 0;
    run->root.promise().run = run.get();
    run->current = run->root;
    // Not owned. Finish() writes to the owner, so it must outlive the run.
    run->owner = owner;
    if (owner) ++owner->sequenceCount_;
    SequenceRun& started = *run;
    runs_.push_back(std::move(run));
    Step(started);
    // A sequence that ended without waiting has no root left and yields 0, as does an empty one.
    return started.root ? started.id : 0;
}

void Sequencer::Suspend(SequenceRun& run, std::coroutine_handle<> at, WaitKind kind,
                        double seconds) {
    // With nested sequences this is the inner one, while root stays the outermost.
    run.current = at;
    run.kind = kind;
    run.frameStamp = Time::FrameCount();
    switch (kind) {
        case WaitKind::Scaled:
            run.until = Time::Now() + seconds;
            break;
        case WaitKind::Realtime:
            run.until = Time::UnscaledNow() + seconds;
            break;
        default:
            run.until = 0;
            break;
    }
    // Waiting for the end of the frame from inside that step means the next frame's.
    if (kind == WaitKind::EndOfFrame && phase_ == SequencePhase::EndOfFrame && depth_ > 0)
        run.frameStamp = Time::FrameCount() + 1;
}

void Sequencer::Step(SequenceRun& run) {
    Sequencer* outer = g_suspending;
    g_suspending = this;
    run.running = true;
    ++depth_;
    run.current.resume();
    --depth_;
    run.running = false;
    // Restored, not cleared: a sequence may start another, and the outer one still needs its
    // Sequencer for its next wait.
    g_suspending = outer;
    if (run.root.promise().error) {
        try {
            std::rethrow_exception(run.root.promise().error);
        } catch (const std::exception& e) {
            LogError("[Sequence] stopped by an error: {}", e.what());
        } catch (...) {
            LogError("[Sequence] stopped by an unknown error");
        }
        run.stopped = true;
    }
    if (run.root.done() || run.stopped) Finish(run);
}

void Sequencer::Finish(SequenceRun& run) {
    if (!run.root) return;
    // A coroutine cannot be destroyed while it executes, so it is only marked; Step() calls back
    // here once it suspends.
    if (run.running) {
        run.stopped = true;  // destroyed once it suspends
        return;
    }
    // Sequences being awaited live in their parent's coroutine frame, so destroying the root takes
    // them along.
    run.root.destroy();
    run.root = {};
    if (run.owner) --run.owner->sequenceCount_;
    run.owner = nullptr;
}

void Sequencer::Stop(SequenceId id) {
    for (auto& run : runs_)
        if (run->id == id) Finish(*run);
}

void Sequencer::StopOwnedBy(const Component* owner) {
    for (size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i]->owner == owner && runs_[i]->root) Finish(*runs_[i]);
}

void Sequencer::StopAll() {
    for (size_t i = 0; i < runs_.size(); ++i) Finish(*runs_[i]);
    // During a step the entries must stay, because Step() still holds a reference to one.
    if (depth_ == 0) runs_.clear();
}

bool Sequencer::IsRunning(SequenceId id) const {
    return std::any_of(runs_.begin(), runs_.end(), [&](const auto& run) {
        return run->id == id && run->root && !run->stopped;
    });
}

bool Sequencer::IsDue(const SequenceRun& run, SequencePhase phase) const {
    switch (run.kind) {
        case WaitKind::Scaled:
            return phase == SequencePhase::Frame && Time::Now() >= run.until;
        case WaitKind::Realtime:
            return phase == SequencePhase::Frame && Time::UnscaledNow() >= run.until;
        case WaitKind::NextFrame:
            // Stamped in frame 10, this is due from frame 11 on.
            return phase == SequencePhase::Frame && Time::FrameCount() > run.frameStamp;
        case WaitKind::EndOfFrame:
            return phase == SequencePhase::EndOfFrame && Time::FrameCount() >= run.frameStamp;
    }
    return false;
}

void Sequencer::Resume(SequencePhase phase) {
    phase_ = phase;
    // Sequences started during this pass already ran to their first wait; their stamps keep
    // them from running twice in one frame.
    for (size_t i = 0; i < runs_.size(); ++i) {
        SequenceRun& run = *runs_[i];
        if (run.root && !run.stopped && IsDue(run, phase)) Step(run);
    }
    Compact();
}

void Sequencer::Compact() {
    if (depth_ > 0) return;
    std::erase_if(runs_, [](const auto& run) { return !run->root; });
}

size_t Sequencer::Count() const {
    // A run stopped while executing keeps its root until it suspends, so it still counts here
    // although IsRunning() already says no.
    return std::count_if(runs_.begin(), runs_.end(), [](const auto& run) { return run->root; });
}

}  // namespace engine
