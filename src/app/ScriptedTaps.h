#pragma once
// Taps named interface elements at given frames, the way a finger would: down on the element's
// centre in one frame, up in the next. For scripted screenshots and demonstrations.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct ScriptedTap {
    std::string objectName;
    int64_t frame = 0;
};

// "BtnThemes@30" → {BtnThemes, 30}; false when the text has another shape.
bool ParseScriptedTap(const std::string& text, ScriptedTap& tap);

class ScriptedTaps {
  public:
    ScriptedTaps(engine::Engine& engine, std::vector<ScriptedTap> taps);
    ~ScriptedTaps();
    ScriptedTaps(const ScriptedTaps&) = delete;
    ScriptedTaps& operator=(const ScriptedTaps&) = delete;

  private:
    void AfterFrame();
    void Press(const ScriptedTap& tap);

    engine::Engine& engine;
    std::vector<ScriptedTap> taps;
    int hook = 0;
    int64_t frame = 0;
    // A finger is down and is lifted after the next frame.
    bool lifting = false;
    float liftX = 0;
    float liftY = 0;
};

}  // namespace app
