#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct TextureInfo {
    TextureId id = kNoTexture;
    int width = 0;
    int height = 0;
};

// What the frame loop needs from a platform: events, a clock, textures and a screen.
class Backend {
  public:
    virtual ~Backend() = default;

    // Feeds pending window and input events to Input; false once the user asked to quit.
    virtual bool PumpEvents() = 0;
    // Real seconds since the back end started.
    virtual double Seconds() = 0;
    // Frame pacing: returns once the real clock reaches `seconds` (no-op where time is stepped).
    virtual void WaitUntil(double seconds) = 0;
    // Moves a stepped clock forward; real clocks ignore it.
    virtual void Advance(double seconds) {}
    // Whether draw lists are worth building (headless draws nothing).
    virtual bool Draws() const = 0;

    virtual TextureInfo LoadTexture(const std::string& path) = 0;
    virtual TextureInfo CreateTexture(const Image& image) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual void Render(const DrawList& list) = 0;
    // Writes the last rendered frame as PNG; false (with a log line) if it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
