#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Scaled time stops at a time scale of 0; unscaled and real time never do.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    // Longest frame delta the game ever sees (a stalled frame does not teleport objects).
    float maximumDeltaTime = 0.1f;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
};

class Time {
  public:
    static float DeltaTime() { return state_.deltaTime; }
    static float UnscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static double Now() { return state_.time; }
    static double UnscaledNow() { return state_.unscaledTime; }
    static double Realtime() { return state_.realtime; }
    static float TimeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale) { state_.timeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return state_.fixedDeltaTime; }
    static int64_t FrameCount() { return state_.frameCount; }
    static int TargetFrameRate() { return state_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state_.targetFrameRate = fps; }

    // Engine side: starts a frame of `unscaledDelta` seconds at real time `realtime`.
    static void BeginFrame(double unscaledDelta, double realtime);
    static void Reset() { state_ = TimeState{}; }
    static TimeState& State() { return state_; }

  private:
    static inline TimeState state_;
};

}  // namespace engine
