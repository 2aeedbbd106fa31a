#include "game/ui/NotificationText.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// The rise of the text, in reference units, after a short pause.
constexpr engine::Vec2 kRiseFrom{0, -150};
constexpr engine::Vec2 kRiseTo{0, 300};
constexpr double kRiseDelay = 0.2;
constexpr float kRiseSeconds = 2.5f;
// Held fully visible, then faded out.
constexpr double kHoldSeconds = 2;
constexpr float kFadeSeconds = 3;
constexpr float kImageAlpha = 100.0f / 255;

// Calls `apply(t)` once a frame, t rising to 1 over `seconds`. Real time throughout: a notice
// keeps its timing while a popup holds the game time still.
template <typename Apply>
engine::Sequence OverRealtime(float seconds, Apply apply) {
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += engine::Time::UnscaledDeltaTime();
        apply(std::min(elapsed / seconds, 1.0f));
        co_await engine::NextFrame();
    }
}

bool Shown(const engine::Component* part) {
    return part && part->Object().ActiveSelf();
}

engine::UiRect* RectOf(const engine::Component* part) {
    return part ? part->Object().GetComponent<engine::UiRect>() : nullptr;
}

}  // namespace

void NotificationText::OnCreate() {
    if (instance && instance.Get() != this) {
        // Inert now, freed at the end of the frame: the first notice object stays the one.
        Object().SetActive(false);
        Object().GetWorld().Destroy(Object());
        return;
    }
    instance = this;
    Object().GetWorld().MarkPersistent(Object());
    sx = static_cast<float>(engine::Screen::Width()) / 1080;
    sy = static_cast<float>(engine::Screen::Height()) / 1920;
    if (auto* scaler = Object().GetComponent<engine::CanvasScaler>())
        scaler->matchWidthOrHeight = sx < sy ? 0.0f : 1.0f;
    FitToReferenceFrame();
}

void NotificationText::FitToReferenceFrame() {
    for (engine::Component* part : {static_cast<engine::Component*>(image.Get()),
                                    static_cast<engine::Component*>(text.Get())})
        if (engine::UiRect* rect = RectOf(part)) ReferenceFrame::Fit(*rect);
}

void NotificationText::Show(const std::string& title, NoticeType type) {
    if (Shown(text.Get())) Hide();
    engine::UiText* label = text.Get();
    if (!label) return;
    label->text = title;
    label->Object().SetActive(true);
    if (image) image->Object().SetActive(true);
    label->color = type == NoticeType::Error ? errorColor : infoColor;
    if (isMove) StartSequence(Rise());
    StartSequence(Fade());
}

void NotificationText::Hide() {
    if (Shown(text.Get())) {
        StopAllSequences();
        text->Object().SetActive(false);
    }
    if (Shown(image.Get())) {
        StopAllSequences();
        image->Object().SetActive(false);
    }
}

engine::Sequence NotificationText::Rise() {
    engine::UiRect* start = RectOf(text.Get());
    if (!start) co_return;
    start->anchoredPosition = kRiseFrom;
    co_await engine::WaitRealtime(kRiseDelay);
    // The step captures only `this`: g++ 12 destroyed a handle captured by value in this
    // temporary argument twice (AddressSanitizer saw its watch freed early), so the text is looked
    // up again each frame instead.
    co_await OverRealtime(kRiseSeconds, [this](float t) {
        if (engine::UiRect* rect = RectOf(text.Get()))
            rect->anchoredPosition = engine::Vec2::Lerp(kRiseFrom, kRiseTo, t);
    });
}

engine::Sequence NotificationText::Fade() {
    SetAlphas(1, kImageAlpha);
    co_await engine::WaitRealtime(kHoldSeconds);
    co_await OverRealtime(kFadeSeconds,
                          [this](float t) { SetAlphas(1 - t, kImageAlpha * (1 - t)); });
    Hide();
}

void NotificationText::SetAlphas(float textAlpha, float imageAlpha) {
    if (engine::UiText* label = text.Get()) label->color.a = textAlpha;
    if (engine::UiImage* strip = image.Get()) strip->color.a = imageAlpha;
}
