#pragma once
// One table of the event bus: key -> (listener identity -> callback), in registration order.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/EventCallback.h"
#include "game/flow/Singleton.h"

// How a payload reads in the debug line: empty for none, the value for plain numbers and text.
inline std::string DescribePayload(const EventPayload& payload) {
    if (!payload.has_value()) return "";
    if (const auto* text = std::any_cast<std::string>(&payload)) return *text;
    if (const auto* text = std::any_cast<const char*>(&payload)) return *text;
    if (const auto* number = std::any_cast<int>(&payload)) return std::to_string(*number);
    if (const auto* number = std::any_cast<float>(&payload)) return std::to_string(*number);
    return payload.type().name();
}

template <typename Key>
class ListenerTable : public Singleton<ListenerTable<Key>> {
  public:
    static constexpr const char* kKeyTypeName =
        std::is_same_v<Key, std::string> ? "String" : "Int32";

    ListenerTable() = default;

    // Replaces an entry with the same identity, so adding the same listener twice keeps one.
    void Add(const Key& key, const EventCallback& callback) {
        auto& listeners = listeners_[key];
        if (!listeners) listeners = std::make_shared<Listeners>();
        for (auto& entry : *listeners) {
            if (entry.identity == callback.Identity()) {
                entry.call = callback.SharedCall();
                return;
            }
        }
        listeners->push_back({callback.Identity(), callback.SharedCall()});
    }

    // The key keeps its (maybe empty) list.
    void Remove(const Key& key, int32_t identity) {
        auto found = listeners_.find(key);
        if (found == listeners_.end()) return;
        std::erase_if(*found->second, [&](const Entry& e) { return e.identity == identity; });
    }

    void RemoveKey(const Key& key) { listeners_.erase(key); }

    void Dispatch(const Key& key, const EventPayload& payload, bool showDebugLog) const {
        auto found = listeners_.find(key);
        if (found == listeners_.end()) {
            if (showDebugLog)
                engine::LogWarning(
                    "[EventDispatcher{2}] No dispatch to send: (key:{0}, action:{1})", key,
                    DescribePayload(payload), kKeyTypeName);
            return;
        }
        // Held for the walk: a listener must not change this key's list, but if one does,
        // nothing it still uses is freed.
        const std::shared_ptr<Listeners> listeners = found->second;
        for (size_t i = 0; i < listeners->size(); ++i) {
            const std::shared_ptr<const EventCallback::Call> call = (*listeners)[i].call;
            (*call)(payload);
        }
    }

  private:
    struct Entry {
        int32_t identity;
        std::shared_ptr<const EventCallback::Call> call;
    };
    using Listeners = std::vector<Entry>;

    std::unordered_map<Key, std::shared_ptr<Listeners>> listeners_;
};
