#pragma once
// Timed sequences: C++20 coroutines resumed once per frame by the Sequencer.
//
//   Sequence Blink() { co_await Wait(0.5); Hide(); co_await NextFrame(); Show(); }
//   StartSequence(Blink());
//
// A sequence may co_await another Sequence; the inner one runs to its end first.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct SequenceRun;

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // Awaiting a sequence from another runs it as a nested step of the same run.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().run = parent.promise().run;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume();

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

enum class WaitKind { Scaled, Realtime, NextFrame, EndOfFrame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) noexcept;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of scaled game time have passed (never while the time scale is 0).
inline WaitAwaiter Wait(double seconds) {
    return {WaitKind::Scaled, seconds};
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) {
    return {WaitKind::Realtime, seconds};
}
// Resumes in the next frame's sequence step.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0};
}
// Resumes after this frame's tweens, before it is drawn.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

}  // namespace engine
