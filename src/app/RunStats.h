#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// What a run cost, for --stats: frames, CPU time per frame, peak resident memory, and how long
// after the program's start the first frame and the first home frame were on screen.
class RunStats {
  public:
    // Counts the engine's frames from now on; `homeScene` is the build index of the home screen.
    RunStats(engine::Engine& engine, int homeScene);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    // One line, for example {"frames":600,"cpu_ms_per_frame":1.41,...}.
    std::string ToJson() const;

    int64_t Frames() const { return frames_; }

  private:
    void AtFrameEnd();

    engine::Engine& engine_;
    int homeScene_;
    int hook_ = 0;
    int64_t frames_ = 0;
    // Seconds since the program's start, and process CPU seconds, at the end of the first frame.
    double firstFrame_ = 0;
    double cpuAtFirstFrame_ = 0;
    std::optional<double> firstHomeFrame_;
};

// Process CPU time (user and system) so far, in seconds.
double ProcessCpuSeconds();
// Peak resident memory of the process so far, in bytes.
int64_t PeakResidentBytes();
// Seconds since the program started (its static initialisation, before main).
double SecondsSinceProgramStart();

}  // namespace app
