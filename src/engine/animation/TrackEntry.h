#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/SkeletonData.h"

namespace engine {

// One animation playing (or waiting to play) on a track of a skeleton.
class TrackEntry {
  public:
    TrackEntry(int track, std::shared_ptr<const AnimationData> animation, bool loop)
        : track_(track), animation_(std::move(animation)), loop_(loop) {}

    int TrackIndex() const { return track_; }
    const std::string& AnimationName() const { return animation_->name; }
    const AnimationData& Animation() const { return *animation_; }
    bool Loop() const { return loop_; }
    float Duration() const { return animation_->duration; }
    // Seconds played; negative while it waits out a delay on an empty track.
    float Time() const { return time_; }
    // Where in the animation the pose is taken: wrapped for loops, held at the end otherwise.
    float AnimationTime() const;
    // Played to its end at least once (for loops: finished a loop).
    bool IsComplete() const { return completions_ > 0; }
    // Time on its own clock at which a loop in progress, or a single play, is over.
    float EndTime() const;

    // Seconds over which it fades in over the animation it replaced (set before the next frame).
    float mixDuration = 0;

    // This entry's own listeners, called after the skeleton's.
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&, const std::string& event)> onEvent;

  private:
    friend class AnimationState;

    bool Loops() const;

    int track_;
    std::shared_ptr<const AnimationData> animation_;
    bool loop_;
    float time_ = 0;
    // Queued entries: the time of the entry before this one at which this one takes over.
    float startAt_ = 0;
    bool started_ = false;
    int completions_ = 0;
    // The animation it fades in over, which plays on silently until the fade ends.
    std::shared_ptr<TrackEntry> mixingFrom_;
    float mixTime_ = 0;
};

}  // namespace engine
