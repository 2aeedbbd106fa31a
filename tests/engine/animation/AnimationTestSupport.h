#pragma once
// A small two-bone skeleton and a headless engine to play it in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

namespace animation_test {

// Ticks of 1/8 s, each two frames of 1/16 s, keep every key and event time exact in floating
// point (and under the longest frame the engine allows).
constexpr double kFrame = 0.0625;
constexpr int kFramesPerTick = 2;

// "arm" hangs off "root" one unit to the right. "wave" turns the arm to 90 degrees and lifts
// it one unit over a second, with "hit" half way; "point" holds the arm at 30 degrees; "lift"
// raises it two units in half a second.
inline const char* kSkeletonJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1}
  ],
  "parts": [
    {"name": "body", "bone": "root", "shape": "ellipse", "size": [1, 0.5], "color": "#ff0000"},
    {"name": "hand", "bone": "arm", "shape": "roundrect", "size": [0.4, 0.2], "x": 0.5, "y": 0.2}
  ],
  "animations": {
    "wave": {
      "duration": 1,
      "bones": {"arm": {"rotate": [[0, 0], [1, 90]], "translate": [[0, 0, 0], [1, 0, 1]]}},
      "events": [{"name": "hit", "time": 0.5}]
    },
    "point": {"duration": 1, "bones": {"arm": {"rotate": [[0, 30]]}}},
    "lift": {"duration": 0.5, "bones": {"arm": {"translate": [[0, 0, 0], [0.5, 0, 2]]}}},
    "reach": {"duration": 1, "bones": {"arm": {"rotate": [[0, 90]]}}}
  }
})";

std::shared_ptr<const engine::SkeletonData> TestSkeleton(float mix = 0);

// What the skeleton's listeners heard, tick by tick.
struct Heard {
    int tick;
    std::string what;  // "start wave", "hit wave", "complete wave", "end wave"
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard);

class AnimationFixture : public ::testing::Test {
  protected:
    AnimationFixture();

    engine::SkeletonAnimation& Make(std::shared_ptr<const engine::SkeletonData> data,
                                    int sortingOrder = 0);
    // Steps tick by tick, noting the tick in which everything is heard.
    void Step(int ticks);
    engine::SceneObject& Arm() { return *skeleton->FindBone("arm"); }

    engine::testing::Harness harness;
    engine::SceneObject* object = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    std::vector<Heard> heard;
    int tick = 0;
};

}  // namespace animation_test
