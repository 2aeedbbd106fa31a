#include "engine/plugins/jni/MessageGate.h"

#include <chrono>
#include <thread>

namespace engine::jni {

// Counted in before the gate is looked at: Close either sees the delivery and waits for it,
// or the delivery sees the gate shut.
MessageGate::Pass::Pass(MessageGate& gate) : gate_(gate) {
    gate_.delivering_.fetch_add(1);
    admitted_ = gate_.open_.load();
}

MessageGate::Pass::~Pass() {
    gate_.delivering_.fetch_sub(1);
}

void MessageGate::Open() {
    open_.store(true);
}

void MessageGate::Close() {
    open_.store(false);
    // Rare and short: a sleep keeps this free of anything that static destruction could take.
    while (delivering_.load() != 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

}  // namespace engine::jni
