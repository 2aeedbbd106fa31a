/*
 * Routes each call to one of two listener tables, one keyed by integer and one by string. An
 * EventKey is converted to its integer first, so it shares its listeners with the plain integer of
 * the same value. A string key lives apart from both.
 */
#include "game/flow/EventDispatcher.h"

#include "game/flow/ListenerTable.h"

namespace {

ListenerTable<int32_t>& IntTable() {
    return ListenerTable<int32_t>::Instance();
}
ListenerTable<std::string>& TextTable() {
    return ListenerTable<std::string>::Instance();
}
int32_t ToInt(EventKey key) {
    return static_cast<int32_t>(key);
}

}  // namespace

void EventDispatcher::AddListener(EventKey key, const EventCallback& callback) {
    AddListener(ToInt(key), callback);
}

void EventDispatcher::AddListener(int32_t key, const EventCallback& callback) {
    IntTable().Add(key, callback);
}

void EventDispatcher::AddListener(const std::string& key, const EventCallback& callback) {
    TextTable().Add(key, callback);
}

void EventDispatcher::RemoveListener(EventKey key, const EventCallback& callback) {
    RemoveListener(ToInt(key), callback);
}

// Only the identity is passed on, not the callable, so a callback rebuilt from the same receiver
// and method can stand in for the one that was added.
void EventDispatcher::RemoveListener(int32_t key, const EventCallback& callback) {
    IntTable().Remove(key, callback.Identity());
}

void EventDispatcher::RemoveListener(const std::string& key, const EventCallback& callback) {
    TextTable().Remove(key, callback.Identity());
}

void EventDispatcher::RemoveListener(EventKey key) {
    RemoveListener(ToInt(key));
}

void EventDispatcher::RemoveListener(int32_t key) {
    IntTable().RemoveKey(key);
}

void EventDispatcher::RemoveListener(const std::string& key) {
    TextTable().RemoveKey(key);
}

// This form has no log switch and passes false; use the integer form to turn the debug log on.
void EventDispatcher::Dispatch(EventKey key, const EventPayload& payload) {
    Dispatch(ToInt(key), payload, false);
}

void EventDispatcher::Dispatch(int32_t key, const EventPayload& payload, bool showDebugLog) {
    IntTable().Dispatch(key, payload, showDebugLog);
}

void EventDispatcher::Dispatch(const std::string& key, const EventPayload& payload,
                               bool showDebugLog) {
    TextTable().Dispatch(key, payload, showDebugLog);
}
