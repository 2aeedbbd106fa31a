/*
 * Times a cover image and eases a progress bar, both as sequences run by the component that
 * Runner() returns. FadeIn() shows the cover, zeroes the bar and starts RunBar();
 * ShowProgressPercent() then only changes the target and step that RunBar() reads each frame.
 * FadeOut() stops that loop, fills the bar and hides the cover after a short hold. Two slots let a
 * restart replace the running fade or bar loop; the overloads taking a duration use neither.
 */
#include "game/flow/Transition.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// How long the cover takes to show and to go.
constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.1f;
// The bar closes the gap to a partial report over this many frames' worth of steps, and
// towards a full report a sixth of what is left each frame.
constexpr float kPartialDivisor = 0.3f;
constexpr float kFullDivisor = 6;

engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

}  // namespace

void FadeAndBar::FadeIn() {
    StartTransition(true);
    ResetData();
    Replace(showPercent, RunBar());
    Replace(fadeToSequence, IEFadeTo(background, 1, 1, kShowSeconds, nullptr));
}

void FadeAndBar::FadeOut(Callback callback) {
    Stop(showPercent);
    SetFill(1);
    // The cover is hidden before the callback runs, so the callback may start another transition
    // without having it hidden again.
    auto hide = [this, callback = std::move(callback)] {
        StartTransition(false);
        if (callback) callback();
    };
    Replace(fadeToSequence, IEFadeTo(background, 1, 1, kHideSeconds, std::move(hide)));
}

engine::SequenceId FadeAndBar::FadeIn(float duration, Callback callback) {
    // The id goes to the caller and not into fadeToSequence, so a later FadeIn() or
    // FadeOut(callback) does not stop this fade.
    return Runner().StartSequence(IEFadeTo(background, 1, 1, duration, std::move(callback)));
}

engine::SequenceId FadeAndBar::FadeOut(float duration, Callback callback) {
    return FadeIn(duration, std::move(callback));
}

void FadeAndBar::ShowProgressPercent(float percent) {
    if (progress) Calculate(percent);
}

void FadeAndBar::Calculate(float newTarget) {
    target = newTarget;
    // The step is fixed until the next report. From 0 to 0.6 it is 0.6 / 0.3 = 2, so RunBar()
    // lands on the target in one frame; from 0.4 to 1 it is 0.6 / 6 = 0.1, about six frames.
    step = (newTarget - current) / (newTarget < 1 ? kPartialDivisor : kFullDivisor);
}

void FadeAndBar::ShowProgressBar(bool show) {
    if (engine::SceneObject* bar = progressBar.Get()) bar->SetActive(show);
}

void FadeAndBar::ResetData() {
    current = target = step = 0;
    SetFill(0);
}

engine::Sequence FadeAndBar::IEFadeTo(engine::Weak<engine::UiImage> img, float fromAlpha,
                                      float toAlpha, float duration, Callback callback) {
    if (!img) co_return;
    const engine::Color from = WithAlpha(img->color, fromAlpha);
    const engine::Color to = WithAlpha(img->color, toAlpha);
    float elapsed = 0;
    // A duration of 0 skips the loop, and with it the division, and goes straight to the final
    // colour and the callback.
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        const float t = std::min(elapsed / duration, 1.0f);
        img->color = {engine::Lerp(from.r, to.r, t), engine::Lerp(from.g, to.g, t),
                      engine::Lerp(from.b, to.b, t), engine::Lerp(from.a, to.a, t)};
        co_await engine::NextFrame();
        // The image can be destroyed during the wait; the sequence then ends without running the
        // callback.
        if (!img) co_return;
    }
    img->color = to;
    if (callback) callback();
}

void FadeAndBar::DefaultProgressBar() {
    if (progressBar || !progress) return;
    engine::SceneObject& fill = progress->Object();
    progressBar = fill.Parent() ? fill.Parent() : &fill;
}

void FadeAndBar::Replace(engine::SequenceId& slot, engine::Sequence sequence) {
    Stop(slot);
    slot = Runner().StartSequence(std::move(sequence));
}

void FadeAndBar::Stop(engine::SequenceId& slot) {
    if (slot) Runner().StopSequence(slot);
    slot = 0;
}

void FadeAndBar::SetFill(float amount) {
    if (engine::UiImage* fill = progress.Get()) fill->fillAmount = amount;
}

engine::Sequence FadeAndBar::RunBar() {
    if (!progress) co_return;
    while (true) {
        // A target below the current fill leaves the bar where it is. The loop has no end of its
        // own and runs until its slot is stopped.
        if (current < target) {
            current = std::min(current + step, target);
            SetFill(current);
        }
        co_await engine::NextFrame();
    }
}

void Transition::StartTransition(bool isOpen) {
    engine::SceneObject* cover = group.Get();
    if (background && cover && cover->ActiveSelf() != isOpen) cover->SetActive(isOpen);
}

void Transition::OnAwake() {
    if (engine::CanvasScaler* scaler = canvas.Get()) ReferenceFrame::MatchToScreen(*scaler);
    if (!background) background = Object().GetComponent<engine::UiImage>();
    DefaultProgressBar();
}
