/*
 * Keeps one Track per finger from touch-down to release and drives the button and scroll list
 * found under the first contact. Process drops tracks whose finger is gone, then passes each touch
 * to Begin, Follow or Finish by its phase. Buttons and lists are held through Weak and looked up
 * again at each step, since either may be destroyed while the finger is down.
 */
#include "engine/ui/UiPointerRouter.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiHandler.h"
#include "engine/ui/UiScrollList.h"

namespace engine {

void UiPointerRouter::Process(const std::vector<Touch>& touches, const Raycaster& raycast) {
    // Touches the input forgot (a reset) end without a click.
    std::erase_if(tracks_, [&](const Track& t) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == t.fingerId; });
    });
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            Begin(touch, raycast);
            continue;
        }
        Track* track = Find(touch.fingerId);
        if (!track) continue;
        Follow(*track, touch.position, raycast);
        // Follow has already run, so the last movement counts too: a release that lands past the
        // threshold inside a list becomes a drag and clicks nothing.
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
        // The track is copied and removed before Finish, because a click callback can call
        // CancelAll and change tracks_ while this touch is still being handled.
        Track finished = *track;
        std::erase_if(tracks_, [&](const Track& t) { return t.fingerId == touch.fingerId; });
        Finish(finished, touch.position, touch.phase == TouchPhase::Ended, raycast);
    }
}

void UiPointerRouter::CancelAll() {
    for (Track& track : tracks_) {
        if (UiButton* button = track.press.Get()) button->SetHeld(false);
        if (UiScrollList* list = track.drag.Get(); list && track.dragging) list->EndDrag();
    }
    tracks_.clear();
}

void UiPointerRouter::Begin(const Touch& touch, const Raycaster& raycast) {
    std::erase_if(tracks_, [&](const Track& t) { return t.fingerId == touch.fingerId; });
    const UiGraphic* hit = raycast(touch.position);
    Track track{touch.fingerId,
                touch.position,
                touch.position,
                HandlerOf<UiButton>(hit),
                HandlerOf<UiScrollList>(hit),
                false};
    if (UiButton* button = track.press.Get()) button->SetHeld(true);
    // Touching a gliding list stops it, as a finger on a spinning wheel would.
    if (UiScrollList* list = track.drag.Get()) list->StopMovement();
    tracks_.push_back(track);
}

void UiPointerRouter::Follow(Track& track, Vec2 position, const Raycaster& raycast) {
    UiScrollList* list = track.drag.Get();
    if (track.dragging && list) {
        list->DragBy(position - track.last);
    } else if (list && Vec2::Distance(position, track.pressedAt) >= dragThreshold) {
        track.dragging = true;
        if (UiButton* button = track.press.Get()) button->SetHeld(false);
        track.press.Reset();
        list->BeginDrag();
        // The first step covers the whole way from the touch-down point, so the content catches up
        // with the finger: moves of 6 and then 5 pixels drag nothing, then 11.
        list->DragBy(position - track.pressedAt);
    }
    track.last = position;
    // Sliding off the button only lifts its held look; the press stays, so sliding back restores
    // it.
    if (UiButton* button = track.press.Get())
        button->SetHeld(HandlerOf<UiButton>(raycast(position)) == button);
}

void UiPointerRouter::Finish(Track track, Vec2 position, bool click, const Raycaster& raycast) {
    if (UiScrollList* list = track.drag.Get(); list && track.dragging) list->EndDrag();
    UiButton* button = track.press.Get();
    if (!button) return;
    const bool over = HandlerOf<UiButton>(raycast(position)) == button;
    button->SetHeld(false);
    if (click && over) button->Click();
}

UiPointerRouter::Track* UiPointerRouter::Find(int fingerId) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(),
                           [&](const Track& t) { return t.fingerId == fingerId; });
    return it == tracks_.end() ? nullptr : &*it;
}

}  // namespace engine
