#pragma once
// The host plug-ins' own thread: callbacks to the game are posted here and delivered from it,
// one by one in the order posted, as a phone's plug-in answers from its own threads.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace host {

class CallbackWorker {
  public:
    CallbackWorker();
    // Stops after the delivery in progress; what is still queued is dropped.
    ~CallbackWorker();
    CallbackWorker(const CallbackWorker&) = delete;
    CallbackWorker& operator=(const CallbackWorker&) = delete;

    void Post(std::string objectName, std::string method, std::string text);
    // Returns once everything posted before the call has been delivered.
    void WaitIdle();

  private:
    struct Message {
        std::string objectName, method, text;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Message> queue_;
    bool delivering_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace host
