#pragma once
// A weak reference to a scene object or component: reads as empty once the target is destroyed.
#include <memory>

namespace engine {

// Held by every object and component; the handle watches it.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<char> Token() const { return token_; }
    void End() { token_.reset(); }
    bool Ended() const { return !token_; }

  private:
    std::shared_ptr<char> token_;
};

template <typename T>
class Weak {
  public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : target_(target) {
        if (target) token_ = target->LifetimeToken();
    }
    template <typename U>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.Get())) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Weak(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
