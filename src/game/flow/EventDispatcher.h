#pragma once
// The game's publish/subscribe bus: a dispatch calls every listener of its key at once, on the
// sender's thread. Registrations last until removed; scene objects add theirs when they become
// active and remove them when they become inactive.
#include <cstdint>
#include <string>

#include "game/flow/EventCallback.h"
#include "game/flow/EventKey.h"
#include "game/flow/Singleton.h"

class EventDispatcher : public Singleton<EventDispatcher> {
  public:
    void AddListener(EventKey key, const EventCallback& callback);
    void AddListener(int32_t key, const EventCallback& callback);
    void AddListener(const std::string& key, const EventCallback& callback);

    void RemoveListener(EventKey key, const EventCallback& callback);
    void RemoveListener(int32_t key, const EventCallback& callback);
    void RemoveListener(const std::string& key, const EventCallback& callback);

    // Forgets the key and all its listeners.
    void RemoveListener(EventKey key);
    void RemoveListener(int32_t key);
    void RemoveListener(const std::string& key);

    void Dispatch(EventKey key, const EventPayload& payload = {});
    void Dispatch(int32_t key, const EventPayload& payload = {}, bool showDebugLog = false);
    void Dispatch(const std::string& key, const EventPayload& payload = {},
                  bool showDebugLog = false);

    // AddListener(EventKey::LOAD_EGG_SHOOT, this, &PlayerLoader::LoadEggShoot)
    template <typename Key, typename Receiver, typename Method>
    void AddListener(const Key& key, Receiver* receiver, Method method) {
        AddListener(key, Listener(receiver, method));
    }
    template <typename Key, typename Receiver, typename Method>
    void RemoveListener(const Key& key, Receiver* receiver, Method method) {
        RemoveListener(key, Listener(receiver, method));
    }

  private:
    friend class Singleton<EventDispatcher>;
    EventDispatcher() = default;
};
