#pragma once
// The deferred way a popup closes itself: wait (a frame, the end of the frame or a time), put
// the game time back to normal where the popup stopped it, then ask the stack to hide the class.
// The popup stays on top of the stack while it waits.
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"
#include "game/ui/PopupUI.h"

enum class TimeScaleOnClose { Keep, Restore };

template <typename P>
engine::Sequence DeferredHide(engine::WaitAwaiter wait,
                              TimeScaleOnClose timeScale = TimeScaleOnClose::Keep) {
    co_await wait;
    if (timeScale == TimeScaleOnClose::Restore) engine::Time::SetTimeScale(1);
    PopupUI::Instance()->template Hide<P>();
}
