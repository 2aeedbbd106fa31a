/*
 * Poses each egg purely from the time within the loop, so activation can restart the picture
 * simply by posing it at zero.
 */
#include "game/ui/EggLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace {

// 0 before the span, 1 after it, linear inside.
float Progress(float t, float start, float end) {
    if (end <= start) return t >= end ? 1.0f : 0.0f;
    return std::clamp((t - start) / (end - start), 0.0f, 1.0f);
}

}  // namespace

void EggLoop::Pose(float t) {
    for (const Egg& egg : eggs) {
        engine::UiRect* rect = egg.rect.Get();
        engine::UiImage* image = egg.image.Get();
        if (!rect || !image) continue;
        float moved = egg.moveEnd > egg.moveStart ? Progress(t, egg.moveStart, egg.moveEnd) : 0;
        // Squaring makes the egg start slowly: halfway through the span it has covered only 0.25
        // of the path.
        if (egg.falls) moved *= moved;
        rect->anchoredPosition = egg.from + (egg.to - egg.from) * moved;
        const bool broken = !egg.broken.empty() && t >= egg.breakAt;
        image->texture = broken ? egg.broken : egg.whole;
        const float fade =
            egg.fadeEnd > egg.fadeStart ? Progress(t, egg.fadeStart, egg.fadeEnd) : 0.0f;
        image->color.a = 1 - fade;
    }
}

void EggLoop::OnActivate() {
    clock = 0;
    Pose(0);
}

void EggLoop::OnFrame() {
    // The floor of 0.1 keeps a zero period from making fmod return NaN.
    clock = std::fmod(clock + engine::Time::UnscaledDeltaTime(), std::max(period, 0.1f));
    Pose(clock);
}
