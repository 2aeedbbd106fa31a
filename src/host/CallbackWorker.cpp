/*
 * Runs a queue on one thread, with a mutex guarding the queue and both flags. Posting wakes the
 * thread, which delivers outside the lock so that others can post meanwhile.
 */
#include "host/CallbackWorker.h"

#include "engine/plugins/PluginMessages.h"

namespace host {

// The thread is the last member declared, so the mutex, queue and flags exist before it starts
// using them.
CallbackWorker::CallbackWorker() : thread_([this] { Run(); }) {}

CallbackWorker::~CallbackWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackWorker::Post(std::string objectName, std::string method, std::string text) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(objectName), std::move(method), std::move(text)});
    }
    wake_.notify_one();
}

void CallbackWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !delivering_); });
}

void CallbackWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Message message = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking: the queue may already be empty during a delivery, and a waiter
        // must not take that for idle.
        delivering_ = true;
        lock.unlock();
        engine::PluginMessages::Send(message.objectName, message.method, message.text);
        lock.lock();
        delivering_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace host
