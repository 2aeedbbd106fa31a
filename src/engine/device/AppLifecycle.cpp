/*
 * Queue only stores events; listeners run when Deliver is called, for each event in the order they
 * were added, since ids rise and the map sorts by them.
 */
#include "engine/device/AppLifecycle.h"

#include <map>
#include <vector>

namespace engine {
namespace {

struct LifecycleState {
    std::vector<AppEvent> queued;
    std::map<int, AppLifecycle::Listener> listeners;
    int nextId = 1;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

}  // namespace

void AppLifecycle::Queue(AppEvent event) {
    State().queued.push_back(event);
}

int AppLifecycle::AddListener(Listener listener) {
    auto& state = State();
    state.listeners.emplace(state.nextId, std::move(listener));
    return state.nextId++;
}

void AppLifecycle::RemoveListener(int id) {
    State().listeners.erase(id);
}

void AppLifecycle::Deliver() {
    auto& state = State();
    // Emptying the queue first leaves an event queued by a listener for the next Deliver.
    auto events = std::move(state.queued);
    state.queued.clear();
    for (AppEvent event : events) {
        // A copy: a listener may remove itself or others while it runs.
        const auto listeners = state.listeners;
        for (const auto& [id, listener] : listeners)
            if (state.listeners.contains(id)) listener(event);
    }
}

// Only pending events are dropped; listeners stay registered.
void AppLifecycle::Reset() {
    State().queued.clear();
}

}  // namespace engine
