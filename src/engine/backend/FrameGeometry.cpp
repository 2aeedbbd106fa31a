/*
 * Turns float coordinates into whole frame pixels, for clipping, for the bounds of draws and for
 * fitting the screen into an output. ClipArea feeds SetClip, which changes the renderer's clip;
 * the rest only calculate. Reach and Landing pass values through Bounded before converting them to
 * int, and answer kEverywhere when one is not finite.
 */
#include "engine/backend/FrameGeometry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

PixelRect ClipArea(const Rect& clip, float scale) {
    const long left = std::lround(clip.x);
    const long top = std::lround(clip.y);
    // Rounding the far edge rather than the width keeps clips that meet on a common edge: x 0.4
    // and width 1.2 reach from 0 to 2, where 1.2 alone would round to 1.
    const long width = std::lround(clip.x + clip.width) - left;
    const long height = std::lround(clip.y + clip.height) - top;
    auto down = [scale](long v) { return static_cast<int>(std::floor(v * scale)); };
    auto up = [scale](long v) { return static_cast<int>(std::ceil(v * scale)); };
    return {down(left), down(top), up(width), up(height)};
}

void SetClip(SDL_Renderer* renderer, const std::optional<Rect>& clip, float scale,
             const PixelRect* region) {
    if (!clip && !region) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    PixelRect area = clip ? ClipArea(*clip, scale) : *region;
    if (clip && region) area = area.Intersection(*region);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(renderer, &rect);
}

namespace {

// Floats hold whole numbers exactly up to this limit, and twice it still fits an int, so adding a
// bounded size to a bounded corner cannot overflow.
constexpr int kFar = 1 << 24;
constexpr PixelRect kEverywhere{-kFar, -kFar, 2 * kFar, 2 * kFar};

float Bounded(float v) {
    return Clamp(v, -kFar, kFar);
}

}  // namespace

PixelRect Reach(float left, float top, float right, float bottom) {
    constexpr int margin = 1;
    for (float v : {left, top, right, bottom})
        if (!std::isfinite(v)) return kEverywhere;
    // Left 2.3 and right 5.6 give x 1 and width 6.
    const int x = static_cast<int>(std::floor(Bounded(left))) - margin;
    const int y = static_cast<int>(std::floor(Bounded(top))) - margin;
    return {x, y, static_cast<int>(std::ceil(Bounded(right))) + margin - x,
            static_cast<int>(std::ceil(Bounded(bottom))) + margin - y};
}

PixelRect Landing(const SDL_FRect& target) {
    for (float v : {target.x, target.y, target.w, target.h})
        if (!std::isfinite(v)) return kEverywhere;
    // Corner and size are cut separately: x 3.7 with width 2.9 gives 3 and 2, ending at 5 and not
    // at 6.
    return {static_cast<int>(Bounded(target.x)), static_cast<int>(Bounded(target.y)),
            static_cast<int>(Bounded(target.w)), static_cast<int>(Bounded(target.h))};
}

float SnapNearWhole(float v) {
    constexpr float kNearWhole = 1.0f / 1024;
    const float whole = std::round(v);
    return std::abs(v - whole) < kNearWhole ? whole : v;
}

float WholeOrExact(float v) {
    return v >= 0 ? std::floor(v) : v;
}

SDL_Rect FitScreen(int screenWidth, int screenHeight, int width, int height, float& scale) {
    const double screenAspect = static_cast<double>(screenWidth) / screenHeight;
    const double aspect = static_cast<double>(width) / std::max(height, 1);
    // Shapes this close fill the output, so rounding down cannot leave a thin bar at an edge.
    if (std::abs(screenAspect - aspect) < 1e-4) {
        scale = static_cast<float>(width) / screenWidth;
        return {0, 0, width, height};
    }
    if (screenAspect > aspect) {
        scale = static_cast<float>(width) / screenWidth;
        const int fitted = static_cast<int>(std::floor(screenHeight * scale));
        return {0, (height - fitted) / 2, width, fitted};
    }
    // A screen of 800 x 600 in an output of 1000 x 600 gets scale 1 and starts at x 100.
    scale = static_cast<float>(height) / screenHeight;
    const int fitted = static_cast<int>(std::floor(screenWidth * scale));
    return {(width - fitted) / 2, 0, fitted, height};
}

}  // namespace engine
