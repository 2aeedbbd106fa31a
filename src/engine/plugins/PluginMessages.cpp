#include "engine/plugins/PluginMessages.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One registration. Its own lock is held while it runs, so unregistering can wait for a
// delivery in progress; recursive, so the receiver may send to itself or unregister itself.
struct Slot {
    int id = 0;
    PluginMessages::Receiver receiver;
    std::recursive_mutex running;
    bool live = true;
};

using Address = std::pair<std::string, std::string>;

// Unheard addresses remembered, and logged, at most: a plug-in sending garbage names thousands
// of times a second would fill the log and the memory.
constexpr size_t kMostUnheardAddresses = 64;

struct Registry {
    std::mutex mutex;
    std::map<Address, std::shared_ptr<Slot>> slots;
    std::map<int, Address> addresses;
    int nextId = 1;
    // Addresses already logged as unheard, until a receiver registers there.
    std::set<Address> unheard;
    bool unheardFull = false;
};

// Never destroyed: a plug-in's thread may send until the process is gone.
Registry& Receivers() {
    static Registry& registry = *new Registry;
    return registry;
}

enum class Unheard { First, Again, TooMany };

Unheard NoteUnheard(const Address& address) {
    auto& registry = Receivers();
    std::lock_guard lock(registry.mutex);
    if (registry.unheard.contains(address)) return Unheard::Again;
    if (registry.unheard.size() < kMostUnheardAddresses) {
        registry.unheard.insert(address);
        return Unheard::First;
    }
    return std::exchange(registry.unheardFull, true) ? Unheard::Again : Unheard::TooMany;
}

void WarnUnheard(const std::string& objectName, const std::string& method) {
    switch (NoteUnheard({objectName, method})) {
        case Unheard::First:
            LogWarning("[PluginMessages] Nobody receives {}.{}", objectName, method);
            break;
        case Unheard::TooMany:
            LogWarning(
                "[PluginMessages] Messages to more than {} unknown receivers; no more of "
                "them are logged",
                kMostUnheardAddresses);
            break;
        case Unheard::Again:
            break;
    }
}

// Taking the lock waits out a delivery on another thread; clearing live stops a sender that found
// the slot earlier but has not run it yet.
void Retire(const std::shared_ptr<Slot>& slot) {
    std::lock_guard wait(slot->running);
    slot->live = false;
}

}  // namespace

int PluginMessages::RegisterReceiver(const std::string& objectName, const std::string& method,
                                     Receiver receiver) {
    auto slot = std::make_shared<Slot>();
    slot->receiver = std::move(receiver);
    std::shared_ptr<Slot> replaced;
    {
        auto& registry = Receivers();
        std::lock_guard lock(registry.mutex);
        slot->id = registry.nextId++;
        const Address address{objectName, method};
        registry.unheard.erase(address);
        auto& entry = registry.slots[address];
        if (entry) registry.addresses.erase(entry->id);
        replaced = std::exchange(entry, slot);
        registry.addresses[slot->id] = address;
    }
    if (replaced) Retire(replaced);
    return slot->id;
}

void PluginMessages::UnregisterReceiver(int id) {
    std::shared_ptr<Slot> removed;
    {
        auto& registry = Receivers();
        std::lock_guard lock(registry.mutex);
        auto address = registry.addresses.find(id);
        if (address == registry.addresses.end()) return;
        auto slot = registry.slots.find(address->second);
        removed = std::move(slot->second);
        registry.slots.erase(slot);
        registry.addresses.erase(address);
    }
    Retire(removed);
}

bool PluginMessages::HasReceiver(const std::string& objectName, const std::string& method) {
    auto& registry = Receivers();
    std::lock_guard lock(registry.mutex);
    return registry.slots.contains({objectName, method});
}

bool PluginMessages::Send(const std::string& objectName, const std::string& method,
                          const std::string& text) {
    std::shared_ptr<Slot> slot;
    {
        auto& registry = Receivers();
        std::lock_guard lock(registry.mutex);
        auto found = registry.slots.find({objectName, method});
        if (found != registry.slots.end()) slot = found->second;
    }
    if (slot) {
        std::lock_guard running(slot->running);
        if (slot->live) {
            slot->receiver(text);
            return true;
        }
    }
    WarnUnheard(objectName, method);
    return false;
}

}  // namespace engine
