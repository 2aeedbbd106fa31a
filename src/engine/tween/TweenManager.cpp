/*
 * Keeps tween records in reusable slots and steps them once per update. A new tween waits in
 * pending_, moves to running_ at the next update, and gives its slot back after the pass in which
 * it is found dead. Killing or finishing only marks a record, so memory stays valid while
 * callbacks run. busy_ covers updates and completions, and a nested update returns at once while
 * it is raised.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenManager::~TweenManager() {
    if (current_ == this) current_ = nullptr;
}

Tween TweenManager::Create(float duration) {
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenRecord>());
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    TweenRecord& record = *slots_[slot];
    // The serial tells successive users of one slot apart: if slot 3 passes from serial 7 to 8, a
    // handle holding 7 no longer matches in Find.
    record.serial = nextSerial_++;
    // 0 means no tween, so it is skipped when the counter wraps.
    if (nextSerial_ == 0) nextSerial_ = 1;
    record.life = TweenLife::Alive;
    record.duration = std::max(duration, 0.0f);
    pending_.push_back(slot);
    return {slot, record.serial};
}

TweenRecord* TweenManager::Find(const Tween& handle) const {
    // The slot may lie out of range when the handle came from another manager.
    if (handle.serial_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    TweenRecord& record = *slots_[handle.slot_];
    const bool same = record.serial == handle.serial_ && record.life == TweenLife::Alive;
    return same ? &record : nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // An update asked for from inside a callback would free records still in use.
    if (busy_ > 0) return;
    AdmitPending();
    ++busy_;
    // running_ does not change during the loop: new tweens wait in pending_.
    for (uint32_t slot : running_) Step(*slots_[slot], scaledDelta, unscaledDelta);
    --busy_;
    RemoveDead();
}

void TweenManager::Step(TweenRecord& record, float scaledDelta, float unscaledDelta) {
    if (record.life != TweenLife::Alive) return;
    if (record.TargetLost()) {
        record.life = TweenLife::Dead;
        return;
    }
    if (record.paused) return;
    float delta = (record.unscaled ? unscaledDelta : scaledDelta) * record.timeScale;
    if (record.delay > 0) {
        record.delay -= delta;
        if (record.delay > 0) return;
        // The time left over after the delay goes into the tween: a delay of 0.05 and a delta of
        // 0.08 start it 0.03 in.
        delta = -record.delay;
        record.delay = 0;
    }
    // Begins only once the delay is over, so the start value is the object's state at that moment.
    if (!record.started) record.Begin();
    record.elapsed += delta;
    if (record.Finished()) {
        Finish(record);
        return;
    }
    // Endless loops keep their clock small; two loops keep the yoyo direction.
    if (record.loops < 0 && record.elapsed >= 2 * record.duration)
        record.elapsed = std::fmod(record.elapsed, 2 * record.duration);
    record.Apply(record.Progress());
}

void TweenManager::Finish(TweenRecord& record) {
    // Kill can lead here outside an update, so the guard is raised here as well.
    ++busy_;
    // Marked before the callbacks run, so a Kill from inside them returns early and completion
    // cannot run twice.
    record.life = TweenLife::Dead;
    // A tween completed while pending or delayed has not read its start value or built its path
    // yet.
    if (!record.started) record.Begin();
    record.Apply(record.FinalProgress());
    if (record.onComplete) record.onComplete();
    --busy_;
}

void TweenManager::Kill(TweenRecord& record, bool complete) {
    if (record.life != TweenLife::Alive) return;
    // With the target lost, even a completing kill ends without a callback.
    if (complete && !record.TargetLost())
        Finish(record);
    else
        record.life = TweenLife::Dead;
}

template <typename Visit>
void TweenManager::ForEachAlive(Visit visit) {
    // Sizes are read first: tweens created by the callbacks are left alone.
    for (auto* list : {&running_, &pending_}) {
        const size_t count = list->size();
        // Indexed rather than iterated, since a callback that creates a tween can reallocate
        // pending_.
        for (size_t i = 0; i < count; ++i) {
            TweenRecord& record = *slots_[(*list)[i]];
            if (record.life == TweenLife::Alive) visit(record);
        }
    }
}

void TweenManager::KillAll(bool complete) {
    ForEachAlive([&](TweenRecord& record) { Kill(record, complete); });
}

void TweenManager::KillTweensOf(const SceneObject& target, bool complete) {
    ForEachAlive([&](TweenRecord& record) {
        if (record.hasTarget && record.target.Get() == &target) Kill(record, complete);
    });
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (auto* list : {&running_, &pending_})
        for (uint32_t slot : *list) count += slots_[slot]->life == TweenLife::Alive ? 1 : 0;
    return count;
}

void TweenManager::AdmitPending() {
    // Records killed while pending are moved too; RemoveDead looks only at running_, so this is
    // how their slots get freed.
    for (uint32_t slot : pending_) running_.push_back(slot);
    pending_.clear();
}

void TweenManager::RemoveDead() {
    std::erase_if(running_, [&](uint32_t slot) {
        TweenRecord& record = *slots_[slot];
        if (record.life == TweenLife::Alive) return false;
        record.Release();
        freeSlots_.push_back(slot);
        return true;
    });
}

}  // namespace engine
