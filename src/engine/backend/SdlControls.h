#pragma once
#include <cstdint>
#include <vector>

struct _SDL_GameController;
union SDL_Event;

namespace engine {

// Keys and gamepads as the game's actions: the arrows and the D-pad navigate (left and right
// also turn the aim while held), Space, Enter and the A button confirm, Escape and the B button
// go back; the left stick's sideways tilt turns the aim. Gamepads are opened as they are
// plugged in (SDL reports those present at start the same way) and closed when pulled out.
class SdlControls {
  public:
    // Without gamepad support (no SDL game controller subsystem) the keys still work.
    explicit SdlControls(bool gamepads);
    ~SdlControls();
    SdlControls(const SdlControls&) = delete;
    SdlControls& operator=(const SdlControls&) = delete;

    // Whether the event was a key or a gamepad's, and so handled here.
    bool Handle(const SDL_Event& event);

  private:
    enum Held : unsigned { kKeyLeft = 1, kKeyRight = 2, kPadLeft = 4, kPadRight = 8 };

    void Key(const SDL_Event& event, bool down);
    void PadButton(uint8_t button, bool down);
    void PadAxis(uint8_t axis, int16_t value);
    void Plugged(int deviceIndex);
    void Unplugged(int32_t instanceId);
    void Hold(unsigned which, bool down);

    bool gamepads_ = false;
    unsigned held_ = 0;
    std::vector<_SDL_GameController*> pads_;
};

}  // namespace engine
