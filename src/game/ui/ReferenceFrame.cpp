/*
 * Compares the screen with the frame by two ratios, width over 1080 and height over 1920, and
 * derives the scaler match, the pixel conversion and the popup insets from that. The smaller ratio
 * marks the side that limits the layout. Nothing is cached, so a result holds only for the screen
 * size at the moment of the call.
 */
#include "game/ui/ReferenceFrame.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRect.h"

namespace ReferenceFrame {
namespace {

bool TallerThanReference(int width, int height) {
    const float sx = static_cast<float>(width) / kSize.x;
    const float sy = static_cast<float>(height) / kSize.y;
    return sx < sy;
}

}  // namespace

engine::Vec2 ScreenRatio() {
    return {static_cast<float>(engine::Screen::Width()) / kSize.x,
            static_cast<float>(engine::Screen::Height()) / kSize.y};
}

bool WiderThanReference() {
    const engine::Vec2 ratio = ScreenRatio();
    return ratio.y < ratio.x;
}

float Match() {
    return TallerThanReference(engine::Screen::Width(), engine::Screen::Height()) ? 0.0f : 1.0f;
}

void MatchToScreen(engine::CanvasScaler& scaler) {
    scaler.matchWidthOrHeight = Match();
}

float PixelsToUnits(float pixels, const engine::CanvasScaler* scaler) {
    const engine::Vec2 ratio = ScreenRatio();
    // On a 1536 x 2048 screen with the height matched the ratio is about 1.067, so 64 pixels make
    // 60 units.
    return scaler && scaler->matchWidthOrHeight == 0 ? pixels / ratio.x : pixels / ratio.y;
}

float PixelsToUnits(float pixels, const engine::SceneObject& object) {
    return PixelsToUnits(pixels, object.GetComponent<engine::CanvasScaler>());
}

engine::Vec2 MatchCanvas(engine::SceneObject& object) {
    if (auto* scaler = object.GetComponent<engine::CanvasScaler>()) MatchToScreen(*scaler);
    return ScreenRatio();
}

int FitInset(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // At 1080 x 2400 the matched width gives 2400 units of height; half is 1200, less 960 leaves
    // 240 for each end. Multiplying before the integer division keeps the proportion.
    if (TallerThanReference(width, height)) return height * 1080 / width / 2 - 960;
    return width * 1920 / height / 2 - 540;
}

void Fit(engine::UiRect& rect) {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    const float d = static_cast<float>(FitInset(width, height));
    engine::Vec2 min = rect.OffsetMin(), max = rect.OffsetMax();
    // An exact 9:16 screen takes the second branch with an inset of 0.
    if (TallerThanReference(width, height)) {
        min.y += d;
        max.y -= d;
    } else {
        min.x += d;
        max.x -= d;
    }
    rect.SetOffsetMin(min);
    rect.SetOffsetMax(max);
}

}  // namespace ReferenceFrame
