#pragma once
// How an advertisement went, reported to the caller that asked for it: (state, network type).
#include <cstdint>
#include <functional>

#include "engine/scene/Weak.h"

using DelegateShowAdsCb = std::function<void(int32_t state, int32_t type)>;

// A callback into a scene component that does nothing once the component is gone: results
// arrive frames later, when the popup that asked may already have been destroyed.
template <typename Receiver>
DelegateShowAdsCb AdsCallback(Receiver* receiver, void (Receiver::*method)(int32_t, int32_t)) {
    return [target = engine::Weak<Receiver>(receiver), method](int32_t state, int32_t type) {
        if (Receiver* alive = target.Get()) (alive->*method)(state, type);
    };
}
