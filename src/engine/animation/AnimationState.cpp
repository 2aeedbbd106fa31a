/*
 * Plays animations on numbered tracks and blends them into a pose. Each track holds one current
 * entry and a queue; Update moves the entries' clocks, fires callbacks for the stretch of time
 * just passed and hands a track on to its next entry, while Apply only reads those clocks. User
 * callbacks run in the middle of this work and may replace entries or destroy the whole state. The
 * functions that fire them while a track advances therefore return false to unwind, and callers
 * must touch no member until they have checked that result or a lifetime token.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(
    int track, std::shared_ptr<const AnimationData> animation, bool loop) {
    auto entry = NewEntry(track, std::move(animation), loop);
    Track& slot = tracks_[track];
    // The new entry is in place and the queue is empty before End runs, so an onEnd callback
    // already sees the new entry as current and can itself change the track. The local pointer
    // keeps the old entry alive during that call.
    const std::shared_ptr<TrackEntry> old = std::exchange(slot.current, entry);
    slot.queue.clear();
    if (old) {
        TakeOver(*entry, old);
        End(*old);
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(
    int track, std::shared_ptr<const AnimationData> animation, bool loop, float delay) {
    auto entry = NewEntry(track, std::move(animation), loop);
    delay = std::max(delay, 0.0f);
    Track& slot = tracks_[track];
    const TrackEntry* last = slot.queue.empty() ? slot.current.get() : slot.queue.back().get();
    if (!last) {
        // Negative time is the wait: with a delay of 0.5 the clock starts at -0.5, and Advance
        // fires nothing until it reaches 0.
        entry->time_ = -delay;
        slot.current = entry;
    } else {
        // The start is measured on the clock of the entry before it, not on this entry's own. If
        // that one ends at 2 and the delay is 0.5, the handover comes when its clock reaches 2.5.
        entry->startAt_ = last->EndTime() + delay;
        slot.queue.push_back(entry);
    }
    return entry;
}

void AnimationState::ClearTrack(int track) {
    auto found = tracks_.find(track);
    if (found == tracks_.end()) return;
    found->second.queue.clear();
    // The track is emptied before End, so onEnd callbacks find nothing playing and whatever they
    // set stays.
    if (auto old = std::exchange(found->second.current, nullptr)) End(*old);
}

void AnimationState::ClearTracks() {
    std::vector<int> indices;
    for (const auto& [index, track] : tracks_) indices.push_back(index);
    for (int index : indices) ClearTrack(index);
}

std::shared_ptr<TrackEntry> AnimationState::Current(int track) const {
    auto found = tracks_.find(track);
    return found == tracks_.end() ? nullptr : found->second.current;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track,
                                                     std::shared_ptr<const AnimationData> animation,
                                                     bool loop) const {
    auto entry = std::make_shared<TrackEntry>(track, std::move(animation), loop);
    entry->mixDuration = defaultMix;
    return entry;
}

// At most one outgoing entry is kept per fade. It holds no older entry of its own, so replaced
// entries are released instead of piling up behind the current one.
void AnimationState::TakeOver(TrackEntry& entry, const std::shared_ptr<TrackEntry>& from) {
    if (!from->started_) {
        // Never shown: the fade it had begun goes on in the new entry.
        entry.mixingFrom_ = from->mixingFrom_;
        entry.mixTime_ = from->mixTime_;
        return;
    }
    entry.mixingFrom_ = from;
    entry.mixTime_ = 0;
    from->mixingFrom_.reset();  // fades do not chain: the older one is dropped
}

void AnimationState::UpdateMix(TrackEntry& entry, float delta) {
    if (!entry.mixingFrom_) return;
    entry.mixTime_ += delta;
    // The outgoing entry keeps moving while it fades, but by its clock alone: it does not pass
    // through Advance, so it fires no more events or completions.
    entry.mixingFrom_->time_ += delta;
    // With a mix duration of 0 the outgoing entry goes at the first update.
    if (entry.mixTime_ >= entry.mixDuration) entry.mixingFrom_.reset();
}

int AnimationState::AddListener(AnimationListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

// An id that is not registered removes nothing. A listener removed during a notification is still
// called in that round, because Notify walks a copy.
void AnimationState::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void AnimationState::Update(float delta) {
    const auto alive = LifetimeToken();
    // The tracks as they are now; listeners may change them. The list's storage is kept between
    // updates (an update started by a listener makes its own).
    std::vector<int> indices = std::move(trackOrder_);
    indices.clear();
    for (const auto& [index, track] : tracks_) indices.push_back(index);
    for (int index : indices) {
        UpdateTrack(index, delta);
        // Once the state is gone, even putting the list back into trackOrder_ would write to freed
        // memory.
        if (alive.expired()) return;
    }
    trackOrder_ = std::move(indices);
}

// Uses up the step on one track, crossing as many queued entries as fit in it. With the clock at
// 1.8, a step of 0.5 and the next entry due at 2.0, the current entry runs to 2.0 and the next one
// receives the remaining 0.3, so long frames do not delay the sequence.
void AnimationState::UpdateTrack(int index, float delta) {
    float remaining = delta;
    for (;;) {
        Track& track = tracks_[index];
        // A shared copy, since a callback may drop the track's own pointer while this entry is
        // still in use.
        const std::shared_ptr<TrackEntry> entry = track.current;
        if (!entry) return;
        UpdateMix(*entry, remaining);
        const std::shared_ptr<TrackEntry> next =
            track.queue.empty() ? nullptr : track.queue.front();
        const float target = entry->time_ + remaining;
        const float until = next ? std::min(target, next->startAt_) : target;
        // True also means that the queue front is still `next`: the calls that clear a queue
        // change the current entry too, which makes this false. An entry queued by a callback on
        // an empty queue waits for the next update.
        if (!Advance(*entry, until)) return;
        if (!next || until < next->startAt_) return;
        remaining = target - until;
        track.queue.pop_front();
        track.current = next;
        TakeOver(*next, entry);
        const auto alive = LifetimeToken();
        // The next entry is already current here, so onEnd may replace it; the check below then
        // stops the loop.
        End(*entry);
        if (!StillPlaying(*next, alive)) return;
    }
}

bool AnimationState::Advance(TrackEntry& entry, float to) {
    const float from = entry.time_;
    // The clock never runs backwards, even when `to` lies behind it.
    entry.time_ = std::max(to, from);
    if (entry.time_ < 0) return true;
    if (!entry.started_) {
        // Set before onStart fires, so an entry replaced from inside its own onStart counts as
        // begun and gets its onEnd.
        entry.started_ = true;
        if (!Fire(entry, true, &AnimationListener::onStart, &TrackEntry::onStart)) return false;
        // The first stretch includes time 0, so an event placed there fires. Later stretches leave
        // out their starting point, which the previous one already covered, and no moment is
        // reported twice.
        return FireTimeline(entry, 0, entry.time_, true);
    }
    return FireTimeline(entry, from, entry.time_, false);
}

// Fires what lies in the stretch, pass by pass: a pass's events in stored order, then its
// completion. For a loop of 2 seconds going from 1.5 to 4.5, passes 0 to 2 are visited and
// completions fire at 2 and 4; the one at 6 is left for later.
bool AnimationState::FireTimeline(TrackEntry& entry, float from, float to, bool includeFrom) {
    const auto within = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    const AnimationData& animation = entry.Animation();
    const float duration = entry.Duration();
    // A single play is one pass; a loop repeats its pass every `duration` seconds.
    const int first = entry.Loops() ? static_cast<int>(std::floor(from / duration)) : 0;
    const int last = entry.Loops() ? static_cast<int>(std::floor(to / duration)) : 0;
    for (int pass = first; pass <= last; ++pass) {
        const float start = pass * duration;
        for (const EventData& event : animation.events)
            if (within(start + event.time) && !FireEvent(entry, event.name)) return false;
        // A single play's clock runs on past its end, so the completion count is what limits it to
        // one onComplete.
        const bool completes =
            entry.Loops() ? within(start + duration) : entry.completions_ == 0 && to >= duration;
        if (completes && !FireComplete(entry)) return false;
    }
    return true;
}

bool AnimationState::FireEvent(TrackEntry& entry, const std::string& event) {
    return Notify(
        entry, true,
        [&](const AnimationListener& l) {
            if (l.onEvent) l.onEvent(entry, event);
        },
        [&] {
            if (entry.onEvent) entry.onEvent(entry, event);
        });
}

bool AnimationState::FireComplete(TrackEntry& entry) {
    ++entry.completions_;
    return Fire(entry, true, &AnimationListener::onComplete, &TrackEntry::onComplete);
}

bool AnimationState::Fire(TrackEntry& entry, bool stopWhenReplaced,
                          std::function<void(TrackEntry&)> AnimationListener::*which,
                          std::function<void(TrackEntry&)> TrackEntry::*own) {
    return Notify(
        entry, stopWhenReplaced,
        [&](const AnimationListener& l) {
            if (l.*which) (l.*which)(entry);
        },
        [&] {
            if (entry.*own) (entry.*own)(entry);
        });
}

// Only entries that began playing are told that they ended.
void AnimationState::End(TrackEntry& entry) {
    if (entry.started_) Fire(entry, false, &AnimationListener::onEnd, &TrackEntry::onEnd);
}

bool AnimationState::Notify(TrackEntry& entry, bool stopWhenReplaced,
                            const std::function<void(const AnimationListener&)>& toListener,
                            const std::function<void()>& toEntry) {
    const auto alive = LifetimeToken();
    const auto goOn = [&] {
        return stopWhenReplaced ? StillPlaying(entry, alive) : !alive.expired();
    };
    const auto listeners = listeners_;  // listeners may come and go while being called
    for (const auto& [id, listener] : listeners) {
        toListener(listener);
        if (!goOn()) return false;
    }
    toEntry();
    return goOn();
}

bool AnimationState::StillPlaying(const TrackEntry& entry, const std::weak_ptr<char>& alive) const {
    // Must come first, because tracks_ may only be read while the state exists.
    if (alive.expired()) return false;
    auto found = tracks_.find(entry.track_);
    return found != tracks_.end() && found->second.current.get() == &entry;
}

void AnimationState::Apply(const SkeletonData& skeleton, std::vector<BonePose>& pose) const {
    for (const auto& [index, track] : tracks_)
        if (track.current) ApplyEntry(skeleton, *track.current, pose);
}

void AnimationState::ApplyEntry(const SkeletonData& skeleton, const TrackEntry& entry,
                                std::vector<BonePose>& pose) {
    // An entry still waiting out its delay leaves the pose of the lower tracks as it is.
    if (entry.time_ < 0) return;
    const TrackEntry* from = entry.mixingFrom_.get();
    if (!from || entry.mixDuration <= 0) {
        ApplyAnimation(skeleton, entry.Animation(), entry.AnimationTime(), pose);
        return;
    }
    // Both animations are applied to separate copies of the pose left by the lower tracks. A bone
    // that only one of them moves thus fades to or from that pose. At mix time 0.05 of 0.2, t is
    // 0.25, and a rotation going from 0 to 40 gives 10.
    std::vector<BonePose> faded = pose;
    ApplyAnimation(skeleton, from->Animation(), from->AnimationTime(), faded);
    ApplyAnimation(skeleton, entry.Animation(), entry.AnimationTime(), pose);
    const float t = Clamp(entry.mixTime_ / entry.mixDuration, 0, 1);
    for (size_t i = 0; i < pose.size(); ++i) {
        pose[i].position = Vec2::Lerp(faded[i].position, pose[i].position, t);
        pose[i].rotation = Lerp(faded[i].rotation, pose[i].rotation, t);
        pose[i].scale = Vec2::Lerp(faded[i].scale, pose[i].scale, t);
    }
}

}  // namespace engine
