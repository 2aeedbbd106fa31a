#pragma once
#include "engine/backend/Backend.h"

namespace engine {

// No window and nothing drawn; the clock moves only when the caller steps it.
class HeadlessBackend : public Backend {
  public:
    bool PumpEvents() override { return true; }
    double Seconds() override { return clock_; }
    void WaitUntil(double) override {}
    bool Draws() const override { return false; }
    TextureInfo LoadTexture(const std::string& path) override;
    TextureInfo CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId) override {}
    void Render(const DrawList&) override {}
    bool SaveScreenshot(const std::string& path) override;

    void Advance(double seconds) override { clock_ += seconds; }

  private:
    double clock_ = 0;
    TextureId nextTexture_ = 0;
};

}  // namespace engine
