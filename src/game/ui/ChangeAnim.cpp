/*
 * Plays the piece picture's entry pop, then a gentle bob, then asks the enclosing popup to hide.
 * Activation restarts the whole run, and the idle flag hands the object's scale over from the
 * tween to OnFrame.
 */
#include "game/ui/ChangeAnim.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/CharacterPopup.h"

namespace {

constexpr float kBobScale = 0.04f;
constexpr float kBobPerSecond = 1.6f;

}  // namespace

void ChangeAnim::OnActivate() {
    // Idle must be off before the pop starts, or OnFrame would overwrite the tween's scale each
    // frame.
    mAnimator.idle = false;
    Object().SetLocalScale({0, 0});
    engine::Tweens::Kill(Object());
    StartSequence(Play());
}

engine::Sequence ChangeAnim::Play() {
    engine::Tweens::ScaleTo(Object(), {1, 1}, mEntryTime)
        .SetUnscaledTime()
        .SetEase(engine::Ease::OutBack);
    co_await engine::WaitRealtime(mEntryTime);
    SetAnimIdle();
    co_await engine::WaitRealtime(mDisplayTime);
    HidePopupCharacter();
}

void ChangeAnim::SetAnimIdle() {
    mAnimator.SetBool("Idle", true);
    idleSince = engine::Time::UnscaledNow();
}

void ChangeAnim::OnFrame() {
    if (!mAnimator.idle) return;
    const double t = engine::Time::UnscaledNow() - idleSince;
    // Swings between 0.96 and 1.04, 1.6 times a second. It starts from sin 0, so the scale is
    // exactly 1 where the pop ended and there is no jump.
    const float s =
        1 + kBobScale * static_cast<float>(std::sin(t * kBobPerSecond * 2 * engine::kPi));
    Object().SetLocalScale({s, s});
}

void ChangeAnim::HidePopupCharacter() {
    // Walks up to the nearest ancestor with a CharacterPopup; if there is none, nothing is hidden.
    for (engine::SceneObject* at = Object().Parent(); at; at = at->Parent())
        if (auto* popup = at->GetComponent<CharacterPopup>()) {
            popup->Hide();
            return;
        }
}
