#pragma once
// A plain-object singleton: made on first use, alive for the life of the process.
#include <memory>

template <typename T>
class Singleton {
  public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!instance) {
            instance.reset(new T());
            instance->Initialize();
        }
        return *instance;
    }

    virtual void Initialize() { initialized = true; }
    bool Initialized() const { return initialized; }

  protected:
    Singleton() = default;

    bool initialized = false;

  private:
    static inline std::unique_ptr<T> instance;
};
