/*
 * Turns SDL key and gamepad events into queued actions, back requests and an aim value for Input.
 * Handle sorts each event by type and passes it to a private method. Left and right from the
 * keyboard and D-pad meet in the held_ bits, from which Hold works out one aim, while the left
 * stick reports its own under a separate source. Opened gamepads stay in pads_ until they are
 * unplugged or the object is destroyed.
 */
#include "engine/backend/SdlControls.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// A stick rests a little off centre; tilts inside this share of its travel count as none.
constexpr float kStickDeadZone = 0.25f;

// Maps a raw axis value to -1..1, rescaling what lies beyond the dead zone so that the tilt grows
// from 0 at its edge instead of jumping to 0.25. A value of 16384 is a tilt of about 0.5 and gives
// (0.5 - 0.25) / 0.75, about 0.33. The clamp matters for -32768, which would otherwise fall just
// below -1.
float StickTilt(int16_t value) {
    const float tilt = std::clamp(value / 32767.0f, -1.0f, 1.0f);
    const float beyond = std::max(0.0f, std::abs(tilt) - kStickDeadZone) / (1 - kStickDeadZone);
    return tilt < 0 ? -beyond : beyond;
}

}  // namespace

SdlControls::SdlControls(bool gamepads) {
    if (!gamepads) return;
    // True only once the subsystem has started, so the destructor quits only what was begun here.
    gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!gamepads_) LogWarning("[SdlControls] No gamepad support: {}", SDL_GetError());
}

SdlControls::~SdlControls() {
    // Pads are closed while their subsystem is still running.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns true for every key and for the listed gamepad events, even when the key, button or axis
// has no action bound.
bool SdlControls::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event, event.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(event.caxis.axis, event.caxis.value);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            Plugged(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Unplugged(event.cdevice.which);
            return true;
        default:
            return false;
    }
}

void SdlControls::Key(const SDL_Event& event, bool down) {
    const SDL_Keycode sym = event.key.keysym.sym;
    // Auto-repeat keeps navigating with the arrows, but confirm and back need a fresh press.
    const bool first = down && !event.key.repeat;
    switch (sym) {
        case SDLK_UP:
            if (down) Input::QueueAction(InputAction::Up);
            break;
        case SDLK_DOWN:
            if (down) Input::QueueAction(InputAction::Down);
            break;
        case SDLK_LEFT:
            if (down) Input::QueueAction(InputAction::Left);
            // A repeat would only set a bit that is already set.
            if (!event.key.repeat) Hold(kKeyLeft, down);
            break;
        case SDLK_RIGHT:
            if (down) Input::QueueAction(InputAction::Right);
            if (!event.key.repeat) Hold(kKeyRight, down);
            break;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter switches full screen.
            if (first && !(event.key.keysym.mod & KMOD_ALT))
                Input::QueueAction(InputAction::Confirm);
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (first) Input::QueueBack();
            break;
        default:
            break;
    }
}

void SdlControls::PadButton(uint8_t button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            if (down) Input::QueueAction(InputAction::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (down) Input::QueueAction(InputAction::Down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            if (down) Input::QueueAction(InputAction::Left);
            Hold(kPadLeft, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            if (down) Input::QueueAction(InputAction::Right);
            Hold(kPadRight, down);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            if (down) Input::QueueAction(InputAction::Confirm);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            if (down) Input::QueueBack();
            break;
        default:
            break;
    }
}

void SdlControls::PadAxis(uint8_t axis, int16_t value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) Input::SetAim(AimSource::Stick, StickTilt(value));
}

// Each device has its own bit per direction, so releasing one leaves the other's hold: with
// kKeyLeft and kPadLeft down held_ is 5, letting go of the key leaves 4, and the aim stays -1.
// Left and right together cancel to 0.
void SdlControls::Hold(unsigned which, bool down) {
    held_ = down ? held_ | which : held_ & ~which;
    const bool left = held_ & (kKeyLeft | kPadLeft);
    const bool right = held_ & (kKeyRight | kPadRight);
    Input::SetAim(AimSource::Keys, static_cast<float>(right) - static_cast<float>(left));
}

void SdlControls::Plugged(int deviceIndex) {
    if (!gamepads_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        LogWarning("[SdlControls] Cannot open the gamepad {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Each pad is listed once, so that a single close on removal matches the one reference kept.
    if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) {
        SDL_GameControllerClose(pad);  // already open: SDL counted one more reference
        return;
    }
    pads_.push_back(pad);
    LogInfo("[SdlControls] Gamepad: {}",
            SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
}

// Removal events carry an instance id, not the device index that Plugged receives. A pad that was
// never opened here is ignored.
void SdlControls::Unplugged(int32_t instanceId) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId);
    auto it = std::find(pads_.begin(), pads_.end(), pad);
    if (!pad || it == pads_.end()) return;
    SDL_GameControllerClose(pad);
    pads_.erase(it);
    // A pad pulled out while held lets go.
    Input::SetAim(AimSource::Stick, 0);
    // Only the pad bits are cleared, so an arrow key still held goes on turning the aim.
    Hold(kPadLeft | kPadRight, false);
}

}  // namespace engine
