/*
 * Measures a run from a hook at the end of each frame and turns the figures into one JSON line on
 * request. The first frame is the baseline: times up to its end count as start-up, and the
 * per-frame averages cover only what follows. The hook captures this, so the destructor removes
 * it, and the engine must outlive the object.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#include <chrono>

#include <fmt/format.h>

#include "engine/engine/Engine.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
// Set during static initialisation, so SecondsSinceProgramStart leaves out the time the loader
// took before that.
const Clock::time_point g_programStart = Clock::now();

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

double ProcessCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

int64_t PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

double SecondsSinceProgramStart() {
    return std::chrono::duration<double>(Clock::now() - g_programStart).count();
}

RunStats::RunStats(engine::Engine& engine, int homeScene) : engine_(engine), homeScene_(homeScene) {
    hook_ = engine.AddHook(engine::FramePhase::FrameEnd, [this] { AtFrameEnd(); });
}

RunStats::~RunStats() {
    engine_.RemoveHook(hook_);
}

void RunStats::AtFrameEnd() {
    if (frames_++ == 0) {
        firstFrame_ = SecondsSinceProgramStart();
        cpuAtFirstFrame_ = ProcessCpuSeconds();
    }
    // Recorded once, at the first frame that ends with the home scene active.
    if (!firstHomeFrame_ && engine_.Scenes().ActiveScene().buildIndex == homeScene_)
        firstHomeFrame_ = SecondsSinceProgramStart();
}

std::string RunStats::ToJson() const {
    // Start-up is reported on its own, so short runs do not mistake it for drawing cost.
    const double steadyCpu = ProcessCpuSeconds() - cpuAtFirstFrame_;
    const double steadyWall = SecondsSinceProgramStart() - firstFrame_;
    // The baseline frame is left out: 601 frames with 3 s of CPU after the first give 3000 / 600 =
    // 5 ms each. With no frame or one, the averages are reported as 0.
    const int64_t steadyFrames = frames_ - 1;
    const double cpuPerFrame = steadyFrames > 0 ? steadyCpu * 1000 / steadyFrames : 0;
    const double fps = steadyFrames > 0 && steadyWall > 0 ? steadyFrames / steadyWall : 0;
    // JSON null when the home scene was never reached.
    const std::string home =
        firstHomeFrame_ ? fmt::format("{:.3f}", *firstHomeFrame_) : std::string("null");
    return fmt::format(
        "{{\"frames\":{},\"cpu_ms_per_frame\":{:.3f},\"fps\":{:.1f},\"startup_cpu_ms\":{:.1f},"
        "\"peak_rss_mb\":{:.1f},\"first_frame_s\":{:.3f},\"first_home_frame_s\":{}}}",
        frames_, cpuPerFrame, fps, cpuAtFirstFrame_ * 1000,
        static_cast<double>(PeakResidentBytes()) / (1024 * 1024), frames_ ? firstFrame_ : 0.0,
        home);
}

}  // namespace app
