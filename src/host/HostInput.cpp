/*
 * Converts a touch measured from the bottom into a tap measured from the top: at height 1920, y
 * 1800 becomes 120.
 */
#include "host/HostInput.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace host {

std::optional<engine::Vec2> TapThisFrame() {
    const float height = static_cast<float>(engine::Device().screenHeight);
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Began)
            return engine::Vec2{touch.position.x, height - touch.position.y};
    return std::nullopt;
}

}  // namespace host
