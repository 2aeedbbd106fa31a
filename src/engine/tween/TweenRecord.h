#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PunchCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

enum class TweenKind : uint8_t {
    Value,
    Move,
    MoveX,
    Path,
    Scale,
    Rotate,
    PunchPosition,
    PunchScale
};
enum class TweenSpace : uint8_t { World, Local };
enum class TweenLife : uint8_t { Free, Alive, Dead };

// One tween's settings and clock, kept in a manager slot and reused after it ends.
struct TweenRecord {
    uint32_t serial = 0;
    TweenLife life = TweenLife::Free;
    TweenKind kind = TweenKind::Value;
    TweenSpace space = TweenSpace::World;
    PathKind pathKind = PathKind::CatmullRom;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool hasTarget = false;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    int loops = 1;  // -1: forever
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    float timeScale = 1;
    Vec2 from, to;  // single values use x
    Weak<SceneObject> target;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    std::vector<Vec2> points;
    TweenPath path;
    PunchCurve punch;

    bool TargetLost() const { return hasTarget && !target; }
    // Reads the start from the target once the delay is over.
    void Begin();
    // Linear progress (0..1) of the current loop, reversed on the way back of a yoyo.
    float Progress() const;
    // Progress where the last loop ends (0 for a yoyo that comes back).
    float FinalProgress() const;
    bool Finished() const;
    void Apply(float progress);
    void Release();
};

}  // namespace engine
