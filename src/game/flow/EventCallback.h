#pragma once
// A listener of the event bus: the call that receives the payload, and the identity it is
// stored under.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

using EventPayload = std::any;

class EventCallback {
  public:
    using Call = std::function<void(const EventPayload&)>;

    // A plain callable under an identity the caller picks; it may take the payload or nothing.
    template <typename F>
    EventCallback(int32_t identity, F callable) : identity_(identity) {
        if constexpr (std::is_invocable_v<F&, const EventPayload&>)
            call_ = std::make_shared<const Call>(std::move(callable));
        else
            call_ = std::make_shared<const Call>(
                [callable = std::move(callable)](const EventPayload&) mutable { callable(); });
    }

    int32_t Identity() const { return identity_; }
    // Shared, so a dispatch can hold the call alive even if its entry is replaced meanwhile.
    const std::shared_ptr<const Call>& SharedCall() const { return call_; }

  private:
    int32_t identity_;
    std::shared_ptr<const Call> call_;
};

// Identity of a receiver's method: the hash of the method pointer's bytes XOR the hash of the
// receiver's address. Two callbacks built separately from the same receiver and method are the
// same listener, so a scene object can rebuild the callback it added when it became active and
// remove exactly that one when it becomes inactive.
template <typename MethodPointer>
int32_t ListenerIdentity(const void* receiver, MethodPointer method) {
    const std::string_view bytes(reinterpret_cast<const char*>(&method), sizeof(method));
    const size_t hash = std::hash<std::string_view>{}(bytes) ^ std::hash<const void*>{}(receiver);
    return static_cast<int32_t>(hash ^ (hash >> 32));
}

// A callback from a receiver and one of its methods, taking the payload or nothing:
// Listener(this, &PlayerLoader::LoadEggShoot).
template <typename Receiver, typename Signature, typename Owner>
EventCallback Listener(Receiver* receiver, Signature Owner::*method) {
    // Hashing the address as the method's own class sees it keeps the identity stable however
    // the caller's pointer is typed.
    Owner* target = receiver;
    return {ListenerIdentity(target, method), [target, method](const EventPayload& payload) {
                if constexpr (std::is_invocable_v<Signature Owner::*, Owner*, const EventPayload&>)
                    (target->*method)(payload);
                else
                    (target->*method)();
            }};
}
