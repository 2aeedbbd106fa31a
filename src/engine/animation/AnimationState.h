#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/TrackEntry.h"
#include "engine/scene/Weak.h"

namespace engine {

// Listeners of every track of a skeleton. Any may be left empty.
struct AnimationListener {
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onEnd;       // replaced, cleared or followed by the next
    std::function<void(TrackEntry&)> onComplete;  // reached its end; loops: every loop
    std::function<void(TrackEntry&, const std::string& event)> onEvent;
};

// The tracks of a skeleton: what plays on each, what is queued after it, and the callbacks
// fired as time passes. Listeners may change any track while they are being called.
class AnimationState {
  public:
    // Fade given to every new entry that replaces a visible one.
    float defaultMix = 0;

    // Replaces the track's animation and drops what was queued on it.
    std::shared_ptr<TrackEntry> SetAnimation(int track,
                                             std::shared_ptr<const AnimationData> animation,
                                             bool loop);
    // Plays `delay` seconds after the last animation of the track ends (on an empty track:
    // `delay` seconds from now).
    std::shared_ptr<TrackEntry> AddAnimation(int track,
                                             std::shared_ptr<const AnimationData> animation,
                                             bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> Current(int track) const;

    int AddListener(AnimationListener listener);
    void RemoveListener(int id);

    void Update(float delta);
    // Tracks in rising order, each over the ones below it.
    void Apply(const SkeletonData& skeleton, std::vector<BonePose>& pose) const;

  private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> NewEntry(int track, std::shared_ptr<const AnimationData> animation,
                                         bool loop) const;
    // `entry` takes over from `from`, fading in over it once `from` has begun to play.
    static void TakeOver(TrackEntry& entry, const std::shared_ptr<TrackEntry>& from);
    static void UpdateMix(TrackEntry& entry, float delta);
    static void ApplyEntry(const SkeletonData& skeleton, const TrackEntry& entry,
                           std::vector<BonePose>& pose);
    void UpdateTrack(int index, float delta);
    // False when a callback took the track away from `entry` (or destroyed this state).
    bool Advance(TrackEntry& entry, float to);
    bool FireTimeline(TrackEntry& entry, float from, float to, bool includeFrom);
    bool FireEvent(TrackEntry& entry, const std::string& event);
    bool FireComplete(TrackEntry& entry);
    bool Fire(TrackEntry& entry, bool stopWhenReplaced,
              std::function<void(TrackEntry&)> AnimationListener::*which,
              std::function<void(TrackEntry&)> TrackEntry::*own);
    void End(TrackEntry& entry);
    // Calls every listener, then the entry's own; false once a call destroyed this state or,
    // with `stopWhenReplaced`, took the track away from the entry.
    bool Notify(TrackEntry& entry, bool stopWhenReplaced,
                const std::function<void(const AnimationListener&)>& toListener,
                const std::function<void()>& toEntry);
    bool StillPlaying(const TrackEntry& entry, const std::weak_ptr<char>& alive) const;
    std::weak_ptr<char> LifetimeToken() const { return lifetime_.Token(); }

    std::map<int, Track> tracks_;
    std::vector<int> trackOrder_;  // storage of the track list an update walks
    std::vector<std::pair<int, AnimationListener>> listeners_;
    int nextListener_ = 1;
    Lifetime lifetime_;
};

}  // namespace engine
