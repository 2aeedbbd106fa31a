/*
 * Sets up a small skeleton in a headless engine and keeps a log of what its listeners hear. Make
 * has to run before anything uses the skeleton, since it creates the object and hooks up the
 * recording listener. Step then advances time, and each callback is logged under the current tick.
 */
#include "engine/animation/AnimationTestSupport.h"

#include <ostream>

namespace animation_test {

std::shared_ptr<const engine::SkeletonData> TestSkeleton(float mix) {
    auto json = nlohmann::json::parse(kSkeletonJson);
    json["mix"] = mix;
    return engine::SkeletonData::Parse(json, "test");
}

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << "{tick " << heard.tick << ": " << heard.what << "}";
}

AnimationFixture::AnimationFixture() = default;

engine::SkeletonAnimation& AnimationFixture::Make(std::shared_ptr<const engine::SkeletonData> data,
                                                  int sortingOrder) {
    object = &harness.GetWorld().CreateObject("Skeleton");
    skeleton = object->AddComponent<engine::SkeletonAnimation>(std::move(data), sortingOrder);
    // The callbacks hold this and read tick when they fire, not when they are made.
    const auto note = [this](const char* what) {
        return [this, what](engine::TrackEntry& entry) {
            heard.push_back({tick, std::string(what) + " " + entry.AnimationName()});
        };
    };
    engine::AnimationListener listener;
    listener.onStart = note("start");
    listener.onEnd = note("end");
    listener.onComplete = note("complete");
    listener.onEvent = [this](engine::TrackEntry& entry, const std::string& event) {
        heard.push_back({tick, event + " " + entry.AnimationName()});
    };
    skeleton->AddListener(listener);
    return *skeleton;
}

void AnimationFixture::Step(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // Raised before the frames run, so the first step logs as tick 1.
        ++tick;
        harness.Step(kFramesPerTick, kFrame);
    }
}

}  // namespace animation_test
