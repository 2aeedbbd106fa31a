#pragma once
// Lets Java threads deliver messages into the game only while the plug-ins run. Java threads
// outlive the game's objects and the process's statics (the VM cannot be destroyed while they
// run, so it never is): once closed, a message touches nothing but the gate itself, which is
// trivially destructible and stays usable until the process is gone.
#include <atomic>
#include <type_traits>

namespace engine::jni {

class MessageGate {
  public:
    // Held while one message is delivered; false when the gate turned it away.
    class Pass {
      public:
        explicit Pass(MessageGate& gate);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        explicit operator bool() const { return admitted_; }

      private:
        MessageGate& gate_;
        bool admitted_;
    };

    void Open();
    // Turns later messages away and returns once none is being delivered. Must not be called
    // from inside a delivery, which it would wait for forever.
    void Close();

  private:
    std::atomic<bool> open_ = false;
    std::atomic<int> delivering_ = 0;
};

static_assert(std::is_trivially_destructible_v<MessageGate>);

}  // namespace engine::jni
