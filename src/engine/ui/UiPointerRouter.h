#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Weak.h"

namespace engine {

class UiButton;
class UiGraphic;
class UiScrollList;

// Turns touches into presses, clicks and drags. A touch that begins on an element presses the
// nearest button among the element's object and its ancestors; releasing it over the same
// button clicks it. Once the touch moves `dragThreshold` pixels from where it began inside a
// scroll list, the list drags with it and the press is dropped, so no click follows.
class UiPointerRouter {
  public:
    using Raycaster = std::function<UiGraphic*(Vec2)>;

    float dragThreshold = 10;  // screen pixels

    void Process(const std::vector<Touch>& touches, const Raycaster& raycast);
    // Lets go of every touch without clicking.
    void CancelAll();

  private:
    struct Track {
        int fingerId = 0;
        Vec2 pressedAt;
        Vec2 last;
        Weak<UiButton> press;
        Weak<UiScrollList> drag;
        bool dragging = false;
    };

    void Begin(const Touch& touch, const Raycaster& raycast);
    void Follow(Track& track, Vec2 position, const Raycaster& raycast);
    void Finish(Track track, Vec2 position, bool click, const Raycaster& raycast);
    Track* Find(int fingerId);

    std::vector<Track> tracks_;
};

}  // namespace engine
