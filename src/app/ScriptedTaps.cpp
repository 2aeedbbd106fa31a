/*
 * Parses tap requests and plays them as pointer events from a hook after each frame. Press queues
 * the Down event and remembers the spot; the following AfterFrame queues the Up event there.
 */
#include "app/ScriptedTaps.h"

#include <regex>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"

namespace app {

bool ParseScriptedTap(const std::string& text, ScriptedTap& tap) {
    // At most nine digits, so stoll cannot overflow.
    static const std::regex pattern(R"(([A-Za-z0-9_]{1,64})@(\d{1,9}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return false;
    tap = {match[1].str(), std::stoll(match[2].str())};
    return true;
}

ScriptedTaps::ScriptedTaps(engine::Engine& engine, std::vector<ScriptedTap> taps)
    : engine(engine), taps(std::move(taps)) {
    hook = engine.AddHook(engine::FramePhase::AfterFrame, [this] { AfterFrame(); });
}

ScriptedTaps::~ScriptedTaps() {
    engine.RemoveHook(hook);
}

void ScriptedTaps::AfterFrame() {
    // Counted before the comparison, so the first call is frame 1.
    ++frame;
    // The lift goes first: with taps at frames 30 and 31, the finger from 30 is up before 31
    // presses.
    if (lifting) {
        engine::Input::Queue({engine::PointerEvent::Kind::Up, 0, {liftX, liftY}});
        lifting = false;
    }
    for (const ScriptedTap& tap : taps)
        if (tap.frame == frame) Press(tap);
}

void ScriptedTaps::Press(const ScriptedTap& tap) {
    engine::SceneObject* object = engine.GetWorld().FindObject(tap.objectName);
    auto* rect = object ? object->GetComponent<engine::UiRect>() : nullptr;
    // A missing object and one without a UiRect are treated alike: a warning, and no finger goes
    // down.
    if (!rect) {
        engine::LogWarning("[Tap] Frame {}: no interface element named {} is shown", tap.frame,
                           tap.objectName);
        return;
    }
    const engine::Rect r = rect->ScreenRect();
    liftX = r.x + r.width / 2;
    liftY = r.y + r.height / 2;
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 0, {liftX, liftY}});
    lifting = true;
}

}  // namespace app
