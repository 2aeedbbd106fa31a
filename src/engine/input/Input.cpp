/*
 * Turns queued pointer events into the touches, mouse state and actions of one frame. Events
 * gather in a queue until BeginFrame ages the touches of the last frame and applies them in order.
 * The first touch in the list also drives the mouse. All state is static and takes no lock, so
 * queueing and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void Input::Reset() {
    touches_.clear();
    queued_.clear();
    mouseDown_ = mouseHeld_ = mouseUp_ = false;
    backQueued_ = backPressed_ = false;
    actionsQueued_ = actions_ = 0;
    aimKeys_ = aimStick_ = 0;
}

void Input::SetAim(AimSource source, float value) {
    value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    (source == AimSource::Keys ? aimKeys_ : aimStick_) = value;
}

// With its touch gone, a finger that is still down has its later Move and Up events ignored until
// it goes down again.
void Input::ConsumeFrame() {
    touches_.clear();
    mouseDown_ = mouseHeld_ = mouseUp_ = false;
    backPressed_ = false;
    actions_ = 0;
}

void Input::BeginFrame() {
    // Ended touches live for one frame; the rest become stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    mouseDown_ = mouseUp_ = false;
    // Taken out first, because events held back below go into queued_ again.
    auto events = std::move(queued_);
    queued_.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        // A touch that begins and ends between two frames still shows its Began frame.
        if (EndsTouchBegunThisFrame(events[i])) {
            // The rest waits as well, to keep the order. Down, Move and Up in one batch show a
            // Began touch at the moved position now and an Ended one next frame, when its phase is
            // no longer Began.
            queued_.assign(events.begin() + i, events.end());
            break;
        }
        Apply(events[i]);
    }
    backPressed_ = std::exchange(backQueued_, false);
    actions_ = std::exchange(actionsQueued_, 0u);
}

bool Input::EndsTouchBegunThisFrame(const PointerEvent& event) {
    if (event.kind != PointerEvent::Kind::Up && event.kind != PointerEvent::Kind::Cancel)
        return false;
    return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
        return t.fingerId == event.fingerId && t.phase == TouchPhase::Began;
    });
}

void Input::Apply(const PointerEvent& event) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == event.fingerId; });
    // An empty list makes the coming Down the first touch. A second finger does not move the mouse
    // while the first is listed.
    const bool primary = touches_.empty() || (it != touches_.end() && it == touches_.begin());
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            if (it != touches_.end()) break;
            touches_.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
            if (primary) {
                mouseDown_ = mouseHeld_ = true;
                mousePosition_ = event.position;
            }
            break;
        case PointerEvent::Kind::Move:
            if (it == touches_.end() || it->phase == TouchPhase::Ended) break;
            // Several moves in one frame add up: from 10 to 13 to 18 gives a delta of 8.
            it->deltaPosition += event.position - it->position;
            it->position = event.position;
            // A new touch that moves at once stays Began, so its start is not missed.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            if (primary) mousePosition_ = event.position;
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (it == touches_.end()) break;
            it->position = event.position;
            it->phase =
                event.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            if (primary) {
                mouseHeld_ = false;
                mouseUp_ = true;
                mousePosition_ = event.position;
            }
            break;
    }
}

}  // namespace engine
