#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sequence/Sequence.h"

namespace engine {

class Component;

using SequenceId = uint64_t;

struct SequenceRun {
    SequenceId id = 0;
    Sequence::Handle root;
    std::coroutine_handle<> current;
    Component* owner = nullptr;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    int64_t frameStamp = 0;
    bool running = false;
    bool stopped = false;
};

enum class SequencePhase { Frame, EndOfFrame };

// Runs every timed sequence; owners stop theirs when they go inactive or are destroyed.
class Sequencer {
  public:
    ~Sequencer();

    // Runs the sequence at once up to its first wait; returns 0 if it already finished.
    SequenceId Start(Sequence sequence, Component* owner);
    void Stop(SequenceId id);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(SequenceId id) const;
    void Resume(SequencePhase phase);
    size_t Count() const;

    // Used by the awaiters while a sequence suspends.
    void Suspend(SequenceRun& run, std::coroutine_handle<> at, WaitKind kind, double seconds);

  private:
    bool IsDue(const SequenceRun& run, SequencePhase phase) const;
    void Step(SequenceRun& run);
    void Finish(SequenceRun& run);
    void Compact();

    std::vector<std::unique_ptr<SequenceRun>> runs_;
    SequenceId nextId_ = 1;
    SequencePhase phase_ = SequencePhase::Frame;
    int depth_ = 0;
};

}  // namespace engine
