#pragma once
// The animated picture of the character popup: the new piece pops in, then bobs gently, and at
// the end of the display the popup is asked to close. Runs on unscaled time, as the game is
// stopped while the popup is up.
#include <string>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class ChangeAnim : public engine::Component {
  public:
    // The two states of the picture's animation, switched by the "Idle" parameter.
    struct Animator {
        bool idle = false;
        void SetBool(const std::string& name, bool value) {
            if (name == "Idle") idle = value;
        }
    };

    Animator mAnimator;
    // Seconds of the entry pop and of the display that follows it.
    float mEntryTime = 0.45f;
    float mDisplayTime = 3.0f;

    // End of the entry animation.
    void SetAnimIdle();
    // End of the display: closes the CharacterPopup this picture belongs to.
    void HidePopupCharacter();

  protected:
    void OnActivate() override;
    void OnFrame() override;

  private:
    engine::Sequence Play();
    double idleSince = 0;
};
